// Each entry aims at the ground under its base point (or the base point itself off the ground) and tilts
// its up direction towards the ground normal, both smoothed.
#include "powers/FrontalStackManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace pelmora {
namespace {

constexpr float kProbeHeight = 10.0f;  // the ground probe starts this far above the base point
constexpr float kProbeLength = 11.0f;
constexpr float kTiltRate = 16.0f;  // up-direction blend fraction per second

/// Knocks the object off to a random side, spinning, with its collider off.
void KnockOff(GameObject& object) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    const float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    body.AddForce(Vector3(3.0f * side, 9.0f, 0.0f), ForceMode::VelocityChange);
    body.AddTorque(Vector3(side, 3.0f, 0.0f), ForceMode::VelocityChange);
    if (Collider* collider = object.GetComponent<Collider>()) collider->SetEnabled(false);
}

}  // namespace

void FrontalStackManager::AddStackedObject(Transform& object) {
    dampObjects.push_back(DampObject{Ref<GameObject>(object.gameObject())});
}

void FrontalStackManager::RemoveStackedObject(Transform& object) {
    if (Erase(object)) KnockOff(object.gameObject());
}

void FrontalStackManager::SimpleRemove(Transform& object) {
    Erase(object);
}

DampObject* FrontalStackManager::GetDampObject(const Transform& object) {
    auto found = std::find_if(dampObjects.begin(), dampObjects.end(), [&](const DampObject& entry) {
        return entry.transform == &object.gameObject();
    });
    return found == dampObjects.end() ? nullptr : &*found;
}

bool FrontalStackManager::Erase(const Transform& object) {
    DampObject* entry = GetDampObject(object);
    if (!entry) return false;
    dampObjects.erase(dampObjects.begin() + (entry - dampObjects.data()));
    return true;
}

void FrontalStackManager::Update() {
    if (!active) return;
    Vector3 previous{0.0f};
    bool first = true;
    for (DampObject& entry : dampObjects) {
        if (!entry.transform) continue;  // gone from the scene: the next one stands in its place
        const Vector3 base = first ? transform().position() + m_InitialStackedObjectLocalPosition
                                   : previous + m_StackObjectOffset;
        previous = FollowGround(entry, base);
        first = false;
    }
    cameraLerp = CameraLerp();
}

Vector3 FrontalStackManager::FollowGround(DampObject& entry, const Vector3& base) {
    Transform& t = entry.transform->transform();
    RaycastHit hit;
    const bool grounded =
        Physics::Raycast(base + Vec3::up * kProbeHeight, Vec3::down, hit, kProbeLength, m_GroundLayer);
    const Vector3 up = t.up();
    const Vector3 towards = grounded ? hit.normal : Vec3::up;
    t.SetRotation(Quat::FromToRotation(
        Vec3::up, up + (towards - up) * ScalarMath::Clamp01(kTiltRate * Time::deltaTime())));
    const Vector3 target = grounded ? hit.point : base;
    t.SetPosition(Vec3::SmoothDamp(t.position(), target, entry.referenceVelocity, m_SmoothDampTime,
                                   ScalarMath::Infinity, Time::deltaTime()));
    return t.position();
}

float FrontalStackManager::CameraLerp() const {
    const float span = static_cast<float>(m_MaxVerticalStackForCamera - m_MinVerticalStackForCamera);
    const float count =
        static_cast<float>(dampObjects.size()) - static_cast<float>(m_MinVerticalStackForCamera);
    // Equal bounds would divide by zero: the chain then counts as full once it reaches them.
    if (span == 0.0f) return count >= 0.0f ? 1.0f : 0.0f;
    return ScalarMath::Clamp01(count / span);
}

}  // namespace pelmora
