// The two incremental upgrades (and the unset kind), sent with every upgrade purchase.
#pragma once

#include <string_view>

namespace pelmora {

enum class IncrementalType : int { Year = 0, Income = 1, Default = 2 };

/// The member name as text ("Year").
constexpr std::string_view IncrementalTypeName(IncrementalType type) {
    switch (type) {
        case IncrementalType::Year:
            return "Year";
        case IncrementalType::Income:
            return "Income";
        case IncrementalType::Default:
            return "Default";
    }
    return "";
}

}  // namespace pelmora
