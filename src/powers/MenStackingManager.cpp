// Even men follow the left anchor, odd men the right; each glides to his slot with a speed-capped spring.
#include "powers/MenStackingManager.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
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
    // Nobody to place: the anchors' world matrices are left unread, as before any man joins.
    if (!canFollow || !left || !right || stackedMen.empty()) return;
    const Column columns[2] = {
        {&left->transform().localToWorldMatrix(), StackedMan::LookTarget(left->transform())},
        {&right->transform().localToWorldMatrix(), StackedMan::LookTarget(right->transform())}};
    FrameStep frame{Vec3::SmoothDampStep(smoothDampConstant, kMaxSpeed, Time::deltaTime()),
                    StackedMan::TurnFraction()};
    for (size_t i = 0; i < stackedMen.size(); ++i) {
        FollowSlot(stackedMen[i], columns[i % 2], static_cast<int>(i / 2), frame);
    }
}

void MenStackingManager::FollowSlot(StackedMan& man, const Column& column, int row, FrameStep& frame) {
    GameObject* object = man.transform.Get();
    if (!object) return;  // removed from the scene; the others keep their slots
    Transform& t = object->transform();
    // The anchor's TransformPoint, with its matrix read once for the whole column.
    lerpTargetPosition = Vector3(*column.anchorWorld * Vector4(offset * static_cast<float>(row), 1.0f));
    stackedManTempPosition = Vec3::SmoothDamp(t.position(), lerpTargetPosition, man.refVelocity, frame.glide);
    // His world rotation does not depend on his position, so it is read before either is written.
    Place(t, stackedManTempPosition, Quat::Lerp(t.rotation(), column.look, frame.turn), frame);
}

void MenStackingManager::Place(Transform& man, const Vector3& position, const Quaternion& rotation,
                               FrameStep& frame) {
    const Transform* parent = man.parent();
    if (!parent) {
        man.SetLocalPositionAndRotation(position, rotation);
        return;
    }
    // The same numbers SetPosition and SetRotation work out, with the parent asked again only when it is
    // another one or has moved, and the subtree below the man marked moved once.
    const unsigned version = parent->worldVersion();
    if (parent != frame.parent || version != frame.parentVersion) {
        frame.parent = parent;
        frame.parentVersion = version;
        frame.parentToLocal = parent->worldToLocalMatrix();
        frame.parentInverseRotation = glm::inverse(parent->rotation());
    }
    man.SetLocalPositionAndRotation(Vector3(frame.parentToLocal * Vector4(position, 1.0f)),
                                    frame.parentInverseRotation * rotation);
}

}  // namespace pelmora
