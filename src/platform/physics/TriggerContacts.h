// Trigger messages: which collider pairs touch at each physics step, and their enter, stay and exit calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pelmora {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// A pair is watched when at least one of its colliders is a trigger and at least one belongs to a
/// simulated rigid body (on its object or an ancestor), as in the common engines; colliders of one body
/// never pair. Every awake component on both objects (disabled ones too, so that they can switch on in
/// response) gets OnTriggerEnter at the first step the pair touches, OnTriggerStay at each later step, and
/// OnTriggerExit once: at the first step they no longer touch or their body has left, at the next step
/// after either collider is disabled or deactivated, or at once when either collider is removed. The lists
/// live between steps, so a steady scene allocates nothing.
class TriggerContacts {
  public:
    TriggerContacts();

    /// Nothing touches and no exit is owed: a step without bodies has nothing to do.
    bool idle() const { return touching_.empty() && owedExits_.empty(); }
    /// Finds this step's pairs among the colliders of the bodies and sends the messages.
    void Step(const std::vector<Rigidbody*>& bodies, PhysicsWorld& world);
    /// The collider leaves the world: its pairs end, their exits go out at the next step.
    void Forget(const Collider& collider);
    /// Sends the exits owed to the collider at once, because it is about to be deleted.
    void SendExitsNow(const Collider& collider);

  private:
    enum class Message { Enter, Stay, Exit };
    struct Pair {
        Collider* first;
        Collider* second;
    };
    struct Event {
        Message message;
        Pair pair;
    };
    using Key = std::pair<std::uintptr_t, std::uintptr_t>;

    static Key KeyOf(const Pair& pair);
    static bool Involves(const Pair& pair, const Collider& collider);
    void FindPairsOf(const std::vector<Rigidbody*>& bodies, std::size_t index, PhysicsWorld& world);
    void CollectColliders(Transform& transform, const Rigidbody& body);
    int Touching(Collider& collider, PhysicsWorld& world);
    void Compare();
    void SendOwedExits();
    static void Send(Message message, const Pair& pair);
    static void Notify(Message message, Collider& self, Collider& other);

    std::vector<Pair> touching_;  // pairs touching at the last step, in the order found
    std::vector<Pair> found_;     // this step's search
    std::vector<Key> touchingKeys_;
    std::vector<Key> foundKeys_;
    std::vector<Event> events_;
    std::vector<Pair> owedExits_;
    std::vector<Pair> exitsNow_;
    std::vector<Collider*> bodyColliders_;
    std::vector<Collider*> candidates_;
};

}  // namespace pelmora
