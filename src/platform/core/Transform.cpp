#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace pelmora {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            const Vector3 parentScale = parent_->lossyScale();
            localScale_ =
                worldScale / glm::max(glm::abs(parentScale), Vector3(1e-8f)) * glm::sign(parentScale);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkWorldDirty();
    gameObject_.OnParentChanged();
}

// Only unlinks the two sides; the cached world values stay as they were until the caller marks
// them dirty.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // From the back: removals take the last child first, which makes emptying a parent linear.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this child has been taken out: in A B C D, moving A to 2 gives
// B C A D. Values out of range go to the nearest end. Order doesn't affect placement, so nothing
// is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + GetSiblingIndex());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

// Takes one name per round and follows the first child that matches, without going back to try a
// later sibling of the same name. For "a/b" it finds a, then looks for b among a's children. A
// trailing slash changes nothing: "a/" gives a.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject_.name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this node and so counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindInChildren(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject_.name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under child
        // 0 wins over child 1 itself.
        if (Transform* found = child->FindInChildren(name)) return found;
    }
    return nullptr;
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalizing on every write keeps rounding from repeated rotations from building up into a
    // scale in the matrix.
    localRotation_ = glm::normalize(value);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    MarkWorldDirty();
}

Vector3 Transform::localEulerAngles() const {
    return Quat::ToEuler(localRotation_);
}
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse on the left gives the local
    // part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const {
    return Quat::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quat::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    // The rotation turns the object about its own origin, so the position just set stays.
    SetRotation(rotation);
}

// Multiplies local scales up the chain per axis and ignores rotations between them. It doesn't use
// the world cache.
Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
    return scale;
}

// The reference is to the cache itself, so its contents change when the matrix is recomputed after
// a move; copy it to keep an old placement.
const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return WorldToLocal();
}

const Matrix4x4& Transform::WorldToLocal() const {
    UpdateWorld();
    // Parents are asked again and again while their children are placed in world space; kept until the
    // placement changes, the inverse is the very same matrix each time.
    if (inverseDirty_) {
        inverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // With w = 1 the matrix's translation applies; TransformVector passes 0 to leave it out.
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocal() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection ignores scale, so a Self step of (0, 0, 1) covers one world unit even on
    // an object scaled by 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World case multiplies on
        // the left to turn about the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    const Vector3 f = glm::normalize(direction);
    Vector3 r = glm::cross(worldUp, f);
    // Looking straight along worldUp leaves no right vector. With the default up, world Z steps
    // in: f = (0, 1, 0) gives r = (-1, 0, 0).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    // The columns are where local X, Y and Z end up, which matches right(), up() and forward().
    // Looking along +Z with the default up gives the identity.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::MarkSubtreeDirty() {
    // Reading a world value cleans the ancestors first, so a dirty node has only dirty descendants, and
    // every watcher below it was told when its node turned dirty.
    worldDirty_ = true;
    if (watcher_) watcher_->OnTransformChanged(*this);
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::ComposeWorld() const {
    // Translation * rotation * scale written out: the products with the identity's zeros and ones give
    // these very numbers at a fraction of the work, and this runs for every moved object.
    Matrix4x4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
    ++worldVersion_;
}

}  // namespace pelmora
