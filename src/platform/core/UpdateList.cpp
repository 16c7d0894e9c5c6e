// Per-hook component lists with their running bits.
#include "platform/core/UpdateList.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace pelmora {

bool UpdateList::Runs(const Component& component) {
    return component.enabledState_ && component.started_;
}

void UpdateList::Reserve(size_t count) {
    entries_.reserve(count);
    running_.reserve(count / kBits + 1);
}

void UpdateList::Add(Component& component) {
    component.updateSlots_[slot_] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(&component);
    if (running_.size() * kBits < entries_.size()) running_.push_back(0);
    SetBit(entries_.size() - 1, Runs(component));
}

void UpdateList::Refresh(const Component& component) {
    SetBit(component.updateSlots_[slot_], Runs(component));
}

void UpdateList::DropRemoved() {
    std::erase_if(entries_, [](const Component* c) { return c->removed_; });
    running_.assign(entries_.size() / kBits + 1, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i]->updateSlots_[slot_] = static_cast<std::uint32_t>(i);
        SetBit(i, Runs(*entries_[i]));
    }
}

void UpdateList::SetBit(size_t index, bool running) {
    const std::uint64_t bit = std::uint64_t{1} << (index % kBits);
    std::uint64_t& word = running_[index / kBits];
    word = running ? (word | bit) : (word & ~bit);
}

}  // namespace pelmora
