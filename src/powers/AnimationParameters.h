// The parameter names of the characters' animation state machines; each member's name is the parameter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelmora {

/// A parameter is always addressed by its member's name text, never by the number.
enum class AnimationParameters : std::int32_t {
    Default = 0,
    Idle = 1,
    Walk = 2,
    Dance = 3,
    Transform = 4,
    Kiss = 5,
    Die = 6,
    Random = 7,
    GameEnd = 8,
    Crawl = 9,
    Sword = 10,
    Spear = 11,
    Arrow = 12,
    SinglePistol = 13,
    DoublePistol = 14,
    HeavyGun = 15,
    GreatSword = 16,
    Jump = 17,
    Lean = 18,
    TwoHandedLong = 19,
    Slap = 20,
    KissMan = 21,
    Sing = 22,
    StartTransform = 23,
    Punch = 24,
    Pose = 25,
    IsMaxEra = 26,
};

/// The member name as text ("StartTransform"); empty for a value outside the enumeration.
constexpr std::string_view AnimationParametersName(AnimationParameters parameter) {
    constexpr std::array<std::string_view, 27> names = {
        "Default",      "Idle",     "Walk",           "Dance", "Transform", "Kiss",          "Die",
        "Random",       "GameEnd",  "Crawl",          "Sword", "Spear",     "Arrow",         "SinglePistol",
        "DoublePistol", "HeavyGun", "GreatSword",     "Jump",  "Lean",      "TwoHandedLong", "Slap",
        "KissMan",      "Sing",     "StartTransform", "Punch", "Pose",      "IsMaxEra"};
    const auto index = static_cast<std::int32_t>(parameter);
    return index >= 0 && index < 27 ? names[static_cast<size_t>(index)] : std::string_view{};
}

}  // namespace pelmora
