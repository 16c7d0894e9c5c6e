// The character types; their member names double as pack names, store keys and analytics values.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pelmora {

enum class GirlType : int {
    Princess = 0,
    Warrior = 1,
    Witch = 2,
    Bride = 3,
    Singer = 4,
    SuperHero = 5,
    Baddie = 6,
    HighFashion = 7,
};

/// Every girl type in ascending order.
inline constexpr std::array<GirlType, 8> kAllGirlTypes = {
    GirlType::Princess, GirlType::Warrior, GirlType::Witch,     GirlType::Bride,
    GirlType::Singer,   GirlType::SuperHero, GirlType::Baddie, GirlType::HighFashion};

/// The member name as text ("SuperHero"); empty for a value outside the enumeration.
constexpr std::string_view GirlTypeName(GirlType type) {
    constexpr std::array<std::string_view, 8> names = {"Princess", "Warrior",   "Witch",  "Bride",
                                                       "Singer",   "SuperHero", "Baddie", "HighFashion"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < 8 ? names[index] : std::string_view{};
}

/// The girl type whose member name is exactly `name`, or nothing.
constexpr std::optional<GirlType> GirlTypeFromName(std::string_view name) {
    for (GirlType type : kAllGirlTypes) {
        if (GirlTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace pelmora
