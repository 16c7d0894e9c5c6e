// Watches the transforms of colliders and bodies and lists those that moved since the last sync.
#pragma once

#include "platform/core/Transform.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace pelmora {

class Collider;
class Rigidbody;

/// One watcher per transform, shared by every collider and the body on that object. An entry that is not
/// on the dirty list has a clean transform (its world values were read at the last sync), so the next
/// change of the transform or an ancestor is always reported.
class TransformTracker {
  public:
    struct Entry final : TransformWatcher {
        void OnTransformChanged(Transform& transform) override;

        TransformTracker* owner = nullptr;
        Transform* transform = nullptr;
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
        bool dirty = false;
        bool movedFromOutside = false;  // changed by game code rather than by the body's own step
    };

    TransformTracker() { dirty_.reserve(256); }
    TransformTracker(const TransformTracker&) = delete;
    TransformTracker& operator=(const TransformTracker&) = delete;

    /// The entry of the transform, made (and set as its watcher) on first use.
    Entry& Acquire(Transform& transform);
    /// The entry of the transform, or null.
    Entry* Find(Transform& transform);
    /// Drops the entry and its watcher once no collider or body uses it.
    void ReleaseIfUnused(Entry& entry);
    void MarkDirty(Entry& entry);
    bool hasDirty() const { return !dirty_.empty(); }
    /// Calls fn(entry) for every entry on the dirty list, then empties it. fn must not add or drop entries
    /// nor move transforms.
    template <class Fn>
    void TakeDirty(Fn&& fn);
    /// While on, reported changes come from the physics writing poses back, not from game code.
    void SetWritingBack(bool value) { writingBack_ = value; }

  private:
    std::unordered_map<Transform*, std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> dirty_;
    bool writingBack_ = false;
};

template <class Fn>
void TransformTracker::TakeDirty(Fn&& fn) {
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Entry* entry = dirty_[i];
        fn(*entry);
        entry->dirty = false;
        entry->movedFromOutside = false;
    }
    dirty_.clear();
}

}  // namespace pelmora
