// The look ahead of the girl that every power makes each frame to find the next man to hit.
#pragma once

#include "platform/math/MathTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pelmora {

class KissableDudeController;
class Transform;

/// A man found by the search: where the sphere met him and his controller.
struct TargetSearchHit {
    Vector3 point{0.0f};
    KissableDudeController* dude = nullptr;
};

/// Sweeps a sphere forward from the movee and takes the nearest man on the layers. Each man is found
/// once: his id goes into the power's memory and his collider is switched off for every power.
class TargetSearch {
  public:
    /// Radius of the swept sphere, world units.
    static constexpr float kSphereRadius = 0.5f;

    /// The search from `raycastOffset` (local to the movee) along its forward up to `raycastLength`.
    /// A man whose id is already in `shotObjectGUIDs` is no hit; a new one is remembered there.
    static std::optional<TargetSearchHit> CheckRaycast(const Transform& horizontalMovee,
                                                       const Vector3& raycastOffset, int raycastLayer,
                                                       float raycastLength,
                                                       std::vector<std::int32_t>& shotObjectGUIDs);
    /// The man id of an object name ("17"): the whole name as a 32-bit decimal integer, else none.
    static std::optional<std::int32_t> ParseId(std::string_view name);
};

}  // namespace pelmora
