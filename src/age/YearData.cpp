// Year arithmetic in 64 bits, so a sum or product past the int range saturates instead of wrapping.
#include "age/YearData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pelmora {
namespace {

// Clamping comes before the narrowing cast, so the cast always fits: 3000000000 becomes 2147483647
// and -5 becomes 0.
int ClampYear(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void YearData::Increment(int amount) {
    year_ = ClampYear(std::int64_t{year_} + amount);
}

void YearData::SetYear(int amount) {
    year_ = ClampYear(amount);
}

void YearData::Multiply(int amount) {
    // Widening one factor makes the whole product 64-bit: 100000 × 100000 reaches ClampYear as
    // 10000000000. A negative amount ends at 0.
    year_ = ClampYear(std::int64_t{year_} * amount);
}

void YearData::Divide(int amount) {
    // Zero is tested first because integer division by 0 is undefined; 7 ÷ 2 gives 3.
    year_ = amount == 0 ? 0 : ClampYear(std::int64_t{year_} / amount);
}

void YearData::Apply(Operation operation, int amount) {
    switch (operation) {
        case Operation::Addition:
            Increment(amount);
            break;
        case Operation::Deduction:
            // Subtracted in 64 bits: a level may deduct any amount, the lowest int too.
            year_ = ClampYear(std::int64_t{year_} - amount);
            break;
        case Operation::Multiplication:
            Multiply(amount);
            break;
        case Operation::Division:
            Divide(amount);
            break;
    }
}

}  // namespace pelmora
