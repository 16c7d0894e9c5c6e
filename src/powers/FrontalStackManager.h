// A chain of objects stacked in front of an anchor, each following the previous one and hugging the ground.
#pragma once

#include "platform/core/Component.h"
#include "powers/DampObject.h"

#include <cstdint>
#include <vector>

namespace pelmora {

class Transform;

/// Changes only through its four operations; nothing in the game's flow adds to it yet.
class FrontalStackManager : public Component {
  public:
    /// Physics layer mask of the ground the chain stands on.
    int m_GroundLayer = 0;
    /// Where the first object sits from this object's position, along world axes.
    Vector3 m_InitialStackedObjectLocalPosition{0.0f};
    /// Where each further object sits from the previous one, along world axes.
    Vector3 m_StackObjectOffset{0.0f};
    /// Chain lengths that map to 1 and to 0 of cameraLerp.
    std::int32_t m_MaxVerticalStackForCamera = 1;
    std::int32_t m_MinVerticalStackForCamera = 0;
    std::vector<DampObject> dampObjects;
    /// Smooth time of each object's glide, seconds.
    static constexpr float m_SmoothDampTime = 0.035f;
    bool active = true;
    /// How far the chain's length is between the camera bounds, in [0, 1]; recomputed every frame.
    float cameraLerp = 0.0f;

    std::vector<DampObject>& DampObjects() { return dampObjects; }
    void SetDampObjects(std::vector<DampObject> objects) { dampObjects = std::move(objects); }

    void AddStackedObject(Transform& object);
    /// Takes the object out of the chain and knocks it off with a physics body; nothing if absent.
    void RemoveStackedObject(Transform& object);
    /// Takes the object out of the chain and nothing else; nothing if absent.
    void SimpleRemove(Transform& object);
    /// The entry that holds the object, or null.
    DampObject* GetDampObject(const Transform& object);

  protected:
    void Update() override;

  private:
    /// Moves one entry towards the ground below its base point; returns its new position.
    Vector3 FollowGround(DampObject& entry, const Vector3& base);
    /// Removes the first entry holding the object; false when there is none.
    bool Erase(const Transform& object);
    float CameraLerp() const;
};

}  // namespace pelmora
