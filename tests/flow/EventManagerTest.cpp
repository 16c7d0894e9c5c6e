// The event hub: handler order, identity, raises that change the list, and the single-hub rule.
#include "flow/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Each handler appends the listener's name and the level to the shared log, so one vector shows
// who ran, how often and in what order: listener a on level 3 gives "a3". The handlers use `log`
// and `other` unchecked, so a test must set them before the raise that needs them.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    Listener* other = nullptr;
    void OnWon(int level) { log->push_back(name + std::to_string(level)); }
    void OnWonAddsOther(int level) {
        OnWon(level);
        EventManager::Instance->OnLevelWon.Subscribe(other, &Listener::OnWon);
    }
    void OnWonRemovesOther(int level) {
        OnWon(level);
        EventManager::Instance->OnLevelWon.Unsubscribe(other, &Listener::OnWon);
    }
};

// Members are built in declaration order, so the engine exists before the initializer of `hub`
// creates its object.
class EventHub : public ::testing::Test {
  protected:
    Listener& Make(const std::string& name) {
        Listener& l = GameObject::Create(name).AddComponent<Listener>();
        l.log = &log;
        l.name = name;
        return l;
    }
    Engine engine;
    EventManager& hub = GameObject::Create("EventManager").AddComponent<EventManager>();
    std::vector<std::string> log;
};

TEST_F(EventHub, HandlersRunInTheOrderAddedAndLeaveByTheirOwnIdentity) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    hub.OnLevelWon.Subscribe(&a, &Listener::OnWon);
    hub.OnLevelWon.Subscribe(&b, &Listener::OnWon);
    hub.OnLevelWon.Unsubscribe(&b, &Listener::OnWonAddsOther);  // another method: not listed
    hub.OnLevelWon.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3"}));
    hub.OnLevelWon.Unsubscribe(&a, &Listener::OnWon);
    hub.OnLevelWon.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3", "b4"}));
    hub.OnLevelLose.Raise(1);  // no handlers: nothing happens
    hub.OnLevelAdvance.Raise();
}

// The first raise has only a on its list; a adds b while running, and b is not called until a
// later raise.
TEST_F(EventHub, ARaiseSeesTheListAsItStoodWhenItBegan) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    a.other = &b;
    hub.OnLevelWon.Subscribe(&a, &Listener::OnWonAddsOther);
    hub.OnLevelWon.Raise(1);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    log.clear();
    hub.OnLevelWon.Unsubscribe(&a, &Listener::OnWonAddsOther);
    b.other = &b;
    hub.OnLevelWon.Subscribe(&a, &Listener::OnWon);
    // The first raise left b's OnWon on the list. It is taken off and added again below, so that
    // it stands after the handler that removes it; in front of it, it would run before the removal
    // and prove nothing.
    hub.OnLevelWon.Unsubscribe(&b, &Listener::OnWon);
    hub.OnLevelWon.Subscribe(&b, &Listener::OnWonRemovesOther);
    hub.OnLevelWon.Subscribe(&b, &Listener::OnWon);
    hub.OnLevelWon.Raise(2);  // b removes its OnWon during the raise, which still reaches it this time
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "b2"}));
}

TEST_F(EventHub, ASecondHubDestroysItselfAndTheFirstKeepsItsHandlers) {
    Listener& a = Make("a");
    hub.OnLevelWon.Subscribe(&a, &Listener::OnWon);
    GameObject& second = GameObject::Create("EventManager2");
    second.AddComponent<EventManager>();
    // The frame lets the second hub's removal take effect before the lookup by name.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(EventManager::Instance, &hub);
    EXPECT_EQ(GameObject::Find("EventManager2"), nullptr);
    EventManager::Instance->OnLevelWon.Raise(5);
    EXPECT_EQ(log, std::vector<std::string>{"a5"});
}

TEST_F(EventHub, AnObjectRemovedWithoutUnsubscribingIsSkipped) {
    Listener& gone = Make("gone");
    Listener& kept = Make("kept");
    hub.OnLevelWon.Subscribe(&gone, &Listener::OnWon);
    hub.OnLevelWon.Subscribe(&kept, &Listener::OnWon);
    // Only the object is destroyed; its handler is left on the hub, and the frame lets the removal
    // finish before the raise.
    engine.Destroy(gone.gameObject());
    engine.Step(1.0 / 60.0);
    hub.OnLevelWon.Raise(2);
    EXPECT_EQ(log, std::vector<std::string>{"kept2"});
}

}  // namespace
}  // namespace pelmora
