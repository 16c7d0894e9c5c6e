// Even men follow the left anchor, odd men the right; each glides to his slot with a speed-capped spring.
#include "powers/MenStackingManager.h"

#include "flow/SameBits.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec3.h"

namespace pelmora {
namespace {

constexpr float kMaxSpeed = 15.0f;  // world units per second, so a late man does not teleport
constexpr size_t kUsualColumnSize = 64;

}  // namespace

void MenStackingManager::Awake() {
    // Room for a long level's men up front, so joining the columns does not allocate mid-run.
    stackedMen.reserve(kUsualColumnSize);
}

void MenStackingManager::Start() {
    if (!stackLeftFollow || !stackRightFollow) {
        Debug::LogWarning(
            "MenStackingManager has no column anchors; men who fall in love stay where they are");
    }
}

void MenStackingManager::AddStackee(Transform& man) {
    stackedMen.emplace_back(man);
}

void MenStackingManager::StopFollow() {
    canFollow = false;
}

int MenStackingManager::FollowingCount() const {
    int count = 0;
    for (const StackedMan& man : stackedMen) count += man.transform ? 1 : 0;
    return count;
}

void MenStackingManager::Update() {
    GameObject* left = stackLeftFollow.Get();
    GameObject* right = stackRightFollow.Get();
    if (!canFollow || !left || !right) return;
    for (size_t i = 0; i < stackedMen.size(); ++i) {
        const Transform& anchor = (i % 2 == 0 ? left : right)->transform();
        FollowSlot(stackedMen[i], anchor, static_cast<int>(i / 2));
    }
}

void MenStackingManager::FollowSlot(StackedMan& man, const Transform& anchor, int row) {
    GameObject* object = man.transform.Get();
    if (!object) return;  // removed from the scene; the others keep their slots
    Transform& t = object->transform();
    lerpTargetPosition = anchor.TransformPoint(offset * static_cast<float>(row));
    stackedManTempPosition = Vec3::SmoothDamp(t.position(), lerpTargetPosition, man.refVelocity,
                                              smoothDampConstant, kMaxSpeed, Time::deltaTime());
    // His world rotation does not depend on his position, so both are read before either is written
    // and his bones are told they moved once instead of twice.
    Place(t, stackedManTempPosition, StackedMan::LookRotation(t.rotation(), anchor));
}

void MenStackingManager::Place(Transform& man, const Vector3& position, const Quaternion& rotation) {
    const Transform* parent = man.parent();
    if (!parent) {
        man.SetLocalPositionAndRotation(position, rotation);
        return;
    }
    // The same sums as setting world position and rotation, minus a matrix inverse per man.
    const Matrix4x4& world = parent->localToWorldMatrix();
    if (!SameBits(world, parentWorld_)) {
        parentWorld_ = world;
        parentInverse_ = glm::inverse(world);
    }
    man.SetLocalPositionAndRotation(Vector3(parentInverse_ * Vector4(position, 1.0f)),
                                    glm::inverse(parent->rotation()) * rotation);
}

}  // namespace pelmora
