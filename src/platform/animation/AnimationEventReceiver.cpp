// Named handler table of clip-event receivers.
#include "platform/animation/AnimationEventReceiver.h"

namespace pelmora {

// Linear search by exact name. Registering under a known name replaces its handler, so a name has
// at most one entry and the first match settles it.
bool AnimationEventReceiver::OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) {
    for (const auto& [handlerName, handler] : handlers_) {
        if (handlerName == name) {
            handler(args);
            return true;
        }
    }
    return false;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, Handler handler) {
    for (auto& entry : handlers_) {
        if (entry.first == name) {
            entry.second = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> handler) {
    // The wrapper drops the event's arguments, so both overloads share one table and replace each
    // other's entries.
    RegisterAnimationEvent(std::move(name),
                           Handler([h = std::move(handler)](const AnimationEventArgs&) { h(); }));
}

}  // namespace pelmora
