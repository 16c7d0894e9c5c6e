// The components of one per-frame hook, in creation order, with what of them runs now.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora {

class Component;

/// Keeps a bit per entry that mirrors whether the component runs (enabled and started), so a frame's walk
/// skips idle entries sixty-four at a time instead of reading each one. Every change of a listed
/// component's running state must reach Refresh.
class UpdateList {
  public:
    /// slot tells which of a component's list places this list keeps (one per hook).
    explicit UpdateList(int slot) : slot_(slot) {}

    void Reserve(size_t count);
    void Add(Component& component);
    /// Reads the component's running state again.
    void Refresh(const Component& component);
    /// Drops the removed components, keeping the order of the others.
    void DropRemoved();

    /// Calls fn for each running entry in order. Entries added during the walk wait for the next walk;
    /// an entry ahead of the walk that starts or stops running during it is seen as it is when reached.
    template <class Fn>
    void ForEachRunning(Fn&& fn) const;

  private:
    static constexpr size_t kBits = 64;
    static bool Runs(const Component& component);
    void SetBit(size_t index, bool running);

    int slot_;
    std::vector<Component*> entries_;
    std::vector<std::uint64_t> running_;  // bit i % 64 of word i / 64 for entry i
};

template <class Fn>
void UpdateList::ForEachRunning(Fn&& fn) const {
    const size_t count = entries_.size();
    size_t i = 0;
    while (i < count) {
        // Read afresh at each step: the calls may change what runs, or grow the lists.
        const size_t word = i / kBits;
        const std::uint64_t ahead = running_[word] & (~std::uint64_t{0} << (i % kBits));
        if (ahead == 0) {
            i = (word + 1) * kBits;
            continue;
        }
        i = word * kBits + static_cast<size_t>(std::countr_zero(ahead));
        if (i >= count) return;
        fn(*entries_[i]);
        ++i;
    }
}

}  // namespace pelmora
