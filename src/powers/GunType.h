// The warrior's weapon kinds, one per transformation step in her configuration.
#pragma once

#include <cstdint>

namespace pelmora {

enum class GunType : std::int32_t {
    Sword = 0,
    GreatSword = 1,
    Spear = 2,
    Arrow = 3,
    SinglePistol = 4,
    DoublePistol = 5,
    HeavyGun = 6,
};

}  // namespace pelmora
