// The arithmetic of a gate and how its amount is shown; the numbers are the level files' gate numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmora {

/// What a gate does to the year value.
enum class Operation : std::int32_t { Addition = 0, Deduction = 1, Multiplication = 2, Division = 3 };

/// How a gate's amount is displayed; the applied amount is always in years.
enum class OperationValuation : std::int32_t { Years = 0, Months = 1, Secret = 2 };

/// The sign a gate shows for the operation: "+", "-", "x" or "÷".
constexpr std::string_view OperationSign(Operation operation) {
    switch (operation) {
        case Operation::Addition:
            return "+";
        case Operation::Deduction:
            return "-";
        case Operation::Multiplication:
            return "x";
        case Operation::Division:
            return "\xC3\xB7";  // ÷ in UTF-8
    }
    return "";
}

/// Addition and Multiplication raise the year; Deduction and Division lower it.
constexpr bool IsPositiveOperation(Operation operation) {
    return operation == Operation::Addition || operation == Operation::Multiplication;
}

/// The unit label of a valuation: its member name in upper case ("YEARS", "MONTHS", "SECRET").
constexpr std::string_view ValuationLabel(OperationValuation valuation) {
    switch (valuation) {
        case OperationValuation::Years:
            return "YEARS";
        case OperationValuation::Months:
            return "MONTHS";
        case OperationValuation::Secret:
            return "SECRET";
    }
    return "";
}

}  // namespace pelmora
