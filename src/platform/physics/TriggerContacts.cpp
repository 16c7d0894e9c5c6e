// Trigger pairs found per physics step from the bodies' colliders, compared with the last step's.
#include "platform/physics/TriggerContacts.h"

#include "platform/bullet/PhysicsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace pelmora {
namespace {

// Turns overlaps between colliders into enter, stay and exit messages. Each step collects the
// colliders of every body, asks the world what touches them, and compares the pairs found with
// those of the step before. Pairs ended between steps wait in a list of owed exits, which is sent
// before the step's own events and again after them. The pair, key and candidate lists are members
// that keep their capacity from step to step.
constexpr size_t kFirstCandidates = 32;

/// Sorted keys of the pairs, for membership tests.
template <class Pairs, class Keys, class KeyFn>
void SortedKeys(const Pairs& pairs, Keys& keys, KeyFn keyOf) {
    // Clearing keeps the capacity, and the sort is what lets Compare use binary search.
    keys.clear();
    for (const auto& pair : pairs) keys.push_back(keyOf(pair));
    std::sort(keys.begin(), keys.end());
}

}  // namespace

TriggerContacts::TriggerContacts() {
    // Resized, not reserved, because the world writes into these slots. The size must not be 0: an
    // empty buffer would count as full in Touching, and doubling 0 would never end.
    candidates_.resize(kFirstCandidates);
    touching_.reserve(64);
    found_.reserve(64);
    touchingKeys_.reserve(64);
    foundKeys_.reserve(64);
    events_.reserve(64);
    owedExits_.reserve(16);
    bodyColliders_.reserve(16);
}

TriggerContacts::Key TriggerContacts::KeyOf(const Pair& pair) {
    const auto a = reinterpret_cast<std::uintptr_t>(pair.first);
    const auto b = reinterpret_cast<std::uintptr_t>(pair.second);
    // The smaller address goes first, so (A, B) and (B, A) give the same key. A pair may be found
    // from the other side when the order of bodies changes, and must still count as the same
    // contact.
    return a < b ? Key{a, b} : Key{b, a};
}

bool TriggerContacts::Involves(const Pair& pair, const Collider& collider) {
    return pair.first == &collider || pair.second == &collider;
}

void TriggerContacts::Step(const std::vector<Rigidbody*>& bodies, PhysicsWorld& world) {
    found_.clear();
    for (size_t i = 0; i < bodies.size(); ++i) FindPairsOf(bodies, i, world);
    Compare();
    // Exits owed from before the step go first; handlers may owe more, which go out at the end.
    SendOwedExits();
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        Send(event.message, event.pair);
    }
    SendOwedExits();
}

void TriggerContacts::FindPairsOf(const std::vector<Rigidbody*>& bodies, size_t index, PhysicsWorld& world) {
    const Rigidbody& body = *bodies[index];
    // Marks the end of the bodies already searched in this step; the search below covers only the
    // range before it.
    const auto earlier = bodies.begin() + static_cast<std::ptrdiff_t>(index);
    bodyColliders_.clear();
    CollectColliders(body.transform(), body);
    for (Collider* own : bodyColliders_) {
        const int count = Touching(*own, world);
        for (int k = 0; k < count; ++k) {
            Collider* other = candidates_[static_cast<size_t>(k)];
            if (!own->isTrigger() && !other->isTrigger()) continue;
            // A pair of two bodies is found from the earlier one only.
            const Rigidbody* otherBody = other->attachedRigidbody();
            // With bodies P and Q in that order, P keeps the pair since Q is not before it, and Q
            // then skips it because P is. A collider without a body has a null otherBody, which is
            // not in the list, so its pair is kept.
            if (otherBody == &body || std::find(bodies.begin(), earlier, otherBody) != earlier) continue;
            found_.push_back({own, other});
        }
    }
}

void TriggerContacts::CollectColliders(Transform& transform, const Rigidbody& body) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* collider = ComponentClass::Cast<Collider>(*component);
        // Touching dereferences proxy_, so colliders without one are left out. The body test
        // leaves the colliders of a nested body to that body's own search.
        if (collider && collider->proxy_ && collider->attachedRigidbody() == &body)
            bodyColliders_.push_back(collider);
    }
    for (int i = 0; i < transform.childCount(); ++i) CollectColliders(*transform.GetChild(i), body);
}

int TriggerContacts::Touching(Collider& collider, PhysicsWorld& world) {
    // A count of 31 in 32 slots is complete; a count of 32 may be cut short, so the query runs
    // again with 64.
    int count = world.Touching(*collider.proxy_, candidates_.data(), static_cast<int>(candidates_.size()));
    // A full buffer may have left some out: grow it (kept for later steps) and ask again.
    while (static_cast<size_t>(count) == candidates_.size()) {
        candidates_.resize(candidates_.size() * 2);
        count = world.Touching(*collider.proxy_, candidates_.data(), static_cast<int>(candidates_.size()));
    }
    return count;
}

void TriggerContacts::Compare() {
    SortedKeys(touching_, touchingKeys_, KeyOf);
    SortedKeys(found_, foundKeys_, KeyOf);
    events_.clear();
    // Walks the pairs themselves, not the sorted keys, so events follow the order of finding
    // rather than memory addresses. Exits are queued ahead of enters and stays.
    for (const Pair& pair : touching_) {
        if (!std::binary_search(foundKeys_.begin(), foundKeys_.end(), KeyOf(pair))) {
            events_.push_back({Message::Exit, pair});
        }
    }
    for (const Pair& pair : found_) {
        const bool before = std::binary_search(touchingKeys_.begin(), touchingKeys_.end(), KeyOf(pair));
        events_.push_back({before ? Message::Stay : Message::Enter, pair});
    }
    // Done before any message goes out, so a Forget called from a handler already works on this
    // step's pairs. The old list is cleared at the start of the next step.
    touching_.swap(found_);
}

void TriggerContacts::Forget(const Collider& collider) {
    // The exits are recorded before the pairs are erased, as touching_ is the only record that
    // they were in contact.
    for (const Pair& pair : touching_) {
        if (Involves(pair, collider)) owedExits_.push_back(pair);
    }
    std::erase_if(touching_, [&collider](const Pair& pair) { return Involves(pair, collider); });
}

void TriggerContacts::SendExitsNow(const Collider& collider) {
    // Moves pairs still touching into owedExits_, so the loop below finds them together with exits
    // owed from earlier.
    Forget(collider);
    exitsNow_.clear();
    for (const Pair& pair : owedExits_) {
        if (Involves(pair, collider)) exitsNow_.push_back(pair);
    }
    if (exitsNow_.empty()) return;
    // Taken off the owed list before sending, or SendOwedExits would send the same exits a second
    // time.
    std::erase_if(owedExits_, [&collider](const Pair& pair) { return Involves(pair, collider); });
    for (const Pair& pair : exitsNow_) Send(Message::Exit, pair);
}

void TriggerContacts::SendOwedExits() {
    // By index and by copy: a handler that deactivates a collider adds to the list.
    for (size_t i = 0; i < owedExits_.size(); ++i) {
        const Pair pair = owedExits_[i];
        Send(Message::Exit, pair);
    }
    owedExits_.clear();
}

void TriggerContacts::Send(Message message, const Pair& pair) {
    Notify(message, *pair.first, *pair.second);
    Notify(message, *pair.second, *pair.first);
}

void TriggerContacts::Notify(Message message, Collider& self, Collider& other) {
    const GameObject& object = self.gameObject();
    // By index: handlers may add components; an object deactivated by a handler hears no more.
    for (size_t i = 0; i < object.components().size() && object.activeInHierarchy(); ++i) {
        Component& c = *object.components()[i];
        if (!c.awoken_ || c.pendingRemoval_) continue;
        switch (message) {
            case Message::Enter:
                c.OnTriggerEnter(other);
                break;
            case Message::Stay:
                c.OnTriggerStay(other);
                break;
            case Message::Exit:
                c.OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace pelmora
