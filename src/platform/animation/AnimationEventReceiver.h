// The receiving side of clip events: components that answer named calls raised by their object's animator.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {

/// What a clip event carries besides its name.
struct AnimationEventArgs {
    std::string_view functionName;
    std::string_view stateName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string_view stringParameter;
};

/// Mix into a Component (class X : public Component, public AnimationEventReceiver). The animator calls
/// OnAnimationEvent on every such component of its own object, enabled or not, as a message would reach
/// them. Either override OnAnimationEvent or register named handlers in the constructor or Awake.
class AnimationEventReceiver {
  public:
    using Handler = std::function<void(const AnimationEventArgs&)>;

    virtual ~AnimationEventReceiver() = default;

    /// Runs the handler registered under the name; true when there was one.
    virtual bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args);

  protected:
    /// Registers (or replaces) the handler called for clip events of that name; lives with the receiver.
    void RegisterAnimationEvent(std::string name, Handler handler);
    /// Convenience form for handlers that ignore the event's parameters.
    void RegisterAnimationEvent(std::string name, std::function<void()> handler);

  private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace pelmora
