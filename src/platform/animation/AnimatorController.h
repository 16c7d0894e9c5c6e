// Animation state machine data shared by animators: parameters, layers, states, clip events, transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class ClipBinding;
class Model;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named parameter with its default; triggers and bools use defaultBool.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If/IfNot test a bool or a trigger; Equals/NotEqual an int; Greater/Less an int or a float.
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled by Resolve
};

/// A move to another state of the same layer. With hasExitTime it may only happen when the source state's
/// normalised time reaches exitTime (each cycle for looping states when exitTime < 1); the conditions
/// must all hold as well. The destination starts at normalised time `offset`. A positive `duration`
/// crossfades from the source pose to the destination's over that many seconds (fixedDuration) or
/// source-state cycles.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    float duration = 0.0f;
    bool fixedDuration = true;
    /// For any-state transitions: whether it may restart the state that is already playing.
    bool canTransitionToSelf = false;
    int destinationIndex = -1;  // filled by Resolve

    /// Adds a condition; returns this transition for chaining.
    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    /// Makes the transition wait for the normalised exit time.
    AnimatorTransition& ExitAt(float normalizedTime);
};

/// A named call raised when playback crosses normalizedTime (0..1 of the clip).
struct AnimationEventData {
    float normalizedTime = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

struct AnimatorState {
    std::string name;
    /// The model clip (a glTF animation's name) this state plays; empty for none. On an animator with a
    /// model instance a clip found in the model gives the state its length.
    std::string clip;
    /// Length in seconds at speed 1 when no clip of the model gives one.
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventData> events;  // sorted by time by Resolve
    std::vector<AnimatorTransition> transitions;

    /// Adds a clip event; returns this state for chaining.
    AnimatorState& AddEvent(float normalizedTime, std::string functionName);
    /// Adds a transition to the named state and returns it for configuration.
    AnimatorTransition& AddTransition(std::string destination);
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    /// Checked before the current state's own transitions, from whichever state plays.
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultStateIndex = 0;  // filled by Resolve

    /// Adds a state and returns it for configuration.
    AnimatorState& AddState(std::string name, float length, bool loop);
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    /// Index of the named state, or -1.
    int FindState(std::string_view stateName) const;
};

/// The state machine description. Build it in code or load it from JSON (AnimatorControllerLoader), then
/// hand it to any number of animators; it must not be edited once an animator uses it.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorParameter& AddParameter(std::string parameterName, AnimatorParameterType type);
    AnimatorLayer& AddLayer(std::string layerName, float defaultWeight = 1.0f);
    /// Index of the named parameter, or -1.
    int FindParameter(std::string_view parameterName) const;

    /// Links names to indices and sorts events. Broken links (unknown state or parameter, wrong kind) are
    /// logged with the controller's name and dropped, so play goes on without them. Runs once.
    void Resolve();

    /// The states' clips in `model`, made once per model and shared by every animator that plays it
    /// (missing clips are logged then); held by those animators only, so an unused model can unload.
    /// Call after Resolve.
    std::shared_ptr<const ClipBinding> ClipsFor(const std::shared_ptr<const Model>& model) const;

  private:
    void ResolveTransition(AnimatorTransition& transition, const AnimatorLayer& layer, std::string_view from);
    bool ResolveCondition(AnimatorCondition& condition, std::string_view where);

    bool resolved_ = false;
    mutable std::vector<std::weak_ptr<const ClipBinding>> clipBindings_;
};

}  // namespace pelmora
