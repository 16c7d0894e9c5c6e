// Placement of a game object: parent, ordered children, local and world position, rotation and scale.
#pragma once

#include "platform/math/MathTypes.h"

#include <string_view>
#include <vector>

namespace pelmora {

class GameObject;
class Transform;

/// Told when a watched transform's world placement changes (it or an ancestor moved). The physics world
/// uses it so that moved objects need no manual sync.
class TransformWatcher {
  public:
    virtual ~TransformWatcher() = default;
    virtual void OnTransformChanged(Transform& transform) = 0;
};

enum class Space { Self, World };

/// Every GameObject owns exactly one Transform. World values are cached and recomputed lazily.
class Transform {
  public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return gameObject_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents (null: to the root). worldPositionStays keeps the world placement, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child i in order (child 0 first); null when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    /// A direct child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;
    /// The first descendant with the name, searched depth first in child order; null when absent.
    Transform* FindInChildren(std::string_view name) const;

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const;
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The whole local placement at once, for posing: the rotation must already be of unit length (it is
    /// stored as given, not normalised again).
    void SetLocalPose(const Vector3& position, const Quaternion& unitRotation, const Vector3& scale) {
        localPosition_ = position;
        localRotation_ = unitRotation;
        localScale_ = scale;
        MarkWorldDirty();
    }
    /// The local rotation alone, for posing a node that its clips only turn: of unit length, as above.
    void SetLocalPoseRotation(const Quaternion& unitRotation) {
        localRotation_ = unitRotation;
        MarkWorldDirty();
    }

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// World scale, exact without rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only, no scale.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    /// Points forward at the target, keeping up as close to worldUp as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    /// Changes whenever the world placement is worked out anew, after it or an ancestor moved: equal
    /// numbers around two reads of a world value mean the same placement, so derived values can be kept.
    unsigned worldVersion() const {
        UpdateWorld();
        return worldVersion_;
    }

    /// One watcher per transform (the physics world). Null removes it.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

  private:
    friend class GameObject;
    friend class Engine;
    // Posing marks every bone of a skeleton, most of them already dirty through the bone above.
    void MarkWorldDirty() {
        if (!worldDirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    // Inline, as every world read of a clean transform (most of them) costs no call.
    void UpdateWorld() const {
        if (worldDirty_) ComposeWorld();
    }
    void ComposeWorld() const;
    const Matrix4x4& WorldToLocal() const;
    void DetachFromParent();

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    TransformWatcher* watcher_ = nullptr;

    mutable bool worldDirty_ = true;
    mutable unsigned worldVersion_ = 0;
    mutable bool inverseDirty_ = true;  // inverse_ lags world_; computed on the first ask after a change
    mutable Matrix4x4 world_{1.0f};
    mutable Matrix4x4 inverse_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
};

}  // namespace pelmora
