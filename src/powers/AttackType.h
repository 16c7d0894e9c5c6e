// How a witch's or singer's weapon attacks: a blow, a projectile, or an effect that fires nothing.
#pragma once

#include <cstdint>

namespace pelmora {

enum class AttackType : std::int32_t {
    Melee = 0,
    Ranged = 1,
    Melter = 2,
    Aura = 3,
};

}  // namespace pelmora
