// Dirty-list bookkeeping for the transforms the physics world follows.
#include "platform/physics/TransformTracker.h"

#include <algorithm>

namespace pelmora {

void TransformTracker::Entry::OnTransformChanged(Transform& /*transform*/) {
    if (!owner->writingBack_) movedFromOutside = true;
    owner->MarkDirty(*this);
}

TransformTracker::Entry& TransformTracker::Acquire(Transform& transform) {
    auto& slot = entries_[&transform];
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->owner = this;
        slot->transform = &transform;
        transform.SetWatcher(slot.get());
        MarkDirty(*slot);  // its transform may be dirty already, which the watcher would not report
    }
    return *slot;
}

TransformTracker::Entry* TransformTracker::Find(Transform& transform) {
    auto it = entries_.find(&transform);
    return it == entries_.end() ? nullptr : it->second.get();
}

void TransformTracker::ReleaseIfUnused(Entry& entry) {
    if (!entry.colliders.empty() || entry.body) return;
    entry.transform->SetWatcher(nullptr);
    if (entry.dirty) std::erase(dirty_, &entry);
    entries_.erase(entry.transform);
}

void TransformTracker::MarkDirty(Entry& entry) {
    if (entry.dirty) return;
    entry.dirty = true;
    dirty_.push_back(&entry);
}

}  // namespace pelmora
