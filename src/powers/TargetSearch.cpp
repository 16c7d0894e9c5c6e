// The look ahead of the girl that every power makes each frame to find the next man to hit.
#include "powers/TargetSearch.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "powers/KissableDudeController.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace pelmora {
namespace {

// Something on the men's layers that is no man: switched off so it neither blocks the men behind it
// nor repeats its log line every frame.
void Reject(Collider& collider, const char* why) {
    Debug::LogWarning("Target search: \"" + collider.gameObject().name() + "\" " + why +
                      "; only men may be on the search layers");
    collider.SetEnabled(false);
}

}  // namespace

std::optional<std::int32_t> TargetSearch::ParseId(std::string_view name) {
    std::int32_t id = 0;
    const char* end = name.data() + name.size();
    const auto [last, error] = std::from_chars(name.data(), end, id);
    if (name.empty() || error != std::errc{} || last != end) return std::nullopt;
    return id;
}

std::optional<TargetSearchHit> TargetSearch::CheckRaycast(const Transform& horizontalMovee,
                                                          const Vector3& raycastOffset, int raycastLayer,
                                                          float raycastLength,
                                                          std::vector<std::int32_t>& shotObjectGUIDs) {
    if (!(raycastLength > 0.0f)) return std::nullopt;
    const Vector3 origin = horizontalMovee.TransformPoint(raycastOffset);
    RaycastHit hit;
    if (!Physics::SphereCast(origin, kSphereRadius, horizontalMovee.forward(), hit, raycastLength,
                             raycastLayer)) {
        return std::nullopt;
    }
    Collider& collider = *hit.collider;
    const std::optional<std::int32_t> id = ParseId(collider.gameObject().name());
    if (!id) {
        Reject(collider, "has no man id for a name");
        return std::nullopt;
    }
    if (std::find(shotObjectGUIDs.begin(), shotObjectGUIDs.end(), *id) != shotObjectGUIDs.end()) {
        return std::nullopt;
    }
    auto* dude = collider.gameObject().GetComponentInChildren<KissableDudeController>();
    if (!dude) {
        Reject(collider, "carries no man controller");
        return std::nullopt;
    }
    shotObjectGUIDs.push_back(*id);
    collider.SetEnabled(false);
    return TargetSearchHit{hit.point, dude};
}

}  // namespace pelmora
