// Building and link resolution of animation state machine data.
#include "platform/animation/AnimatorController.h"

#include "platform/animation/ClipBinding.h"
#include "platform/core/Debug.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

// Builds state machine data through append-style calls, then turns its names into indices in a
// single pass. The Add methods only fill vectors and leave transition links at -1. Resolve walks
// the layers, looks up destinations and condition parameters by name, and erases the transitions
// still marked -1; ModeFits is the last test a condition has to pass. ClipsFor belongs after that
// pass, because the bindings it caches copy state lengths that Resolve may have replaced.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Int:
            // An int accepts the four comparison modes, while a float accepts only Greater and
            // Less, so Equals on a float parameter costs the transition its place.
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

}  // namespace

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
    // The -1 means not looked up yet. ResolveCondition fills it in, so a condition added after
    // Resolve has run stays unlinked.
    conditions.push_back({std::move(parameter), mode, threshold, -1});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitAt(float normalizedTime) {
    // ResolveTransition accepts a transition without conditions only if this flag is set; a
    // changed exitTime alone would not count.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
    AnimationEventData event;
    event.normalizedTime = normalizedTime;
    event.functionName = std::move(functionName);
    events.push_back(std::move(event));
    return *this;
}

// The returned reference points into the vector, so the next AddTransition on this state may
// reallocate and invalidate it. Finish configuring one transition before adding another; the other
// Add methods that return a new element follow the same rule.
AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    transitions.push_back({});
    transitions.back().destination = std::move(destination);
    return transitions.back();
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, float length, bool loop) {
    states.push_back({});
    AnimatorState& state = states.back();
    state.name = std::move(stateName);
    state.length = length;
    state.loop = loop;
    return state;
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string destination) {
    anyStateTransitions.push_back({});
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
}

// The match is exact and case-sensitive. Among duplicate names the first wins, so no transition
// can name a later twin.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

AnimatorParameter& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type) {
    parameters.push_back({});
    parameters.back().name = std::move(parameterName);
    parameters.back().type = type;
    return parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    layers.push_back({});
    layers.back().name = std::move(layerName);
    layers.back().defaultWeight = defaultWeight;
    return layers.back();
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

bool AnimatorController::ResolveCondition(AnimatorCondition& condition, std::string_view where) {
    condition.parameterIndex = FindParameter(condition.parameter);
    if (condition.parameterIndex < 0) {
        Debug::LogError("Animator controller '" + name + "': " + std::string(where) +
                        " tests unknown parameter '" + condition.parameter +
                        "'; add it to \"parameters\". The transition is dropped.");
        return false;
    }
    // The index is known to be valid here because the unknown-name case has already returned.
    if (!ModeFits(condition.mode, parameters[condition.parameterIndex].type)) {
        Debug::LogError("Animator controller '" + name + "': " + std::string(where) + " tests parameter '" +
                        condition.parameter +
                        "' with a mode that does not fit its kind. The transition is dropped.");
        return false;
    }
    return true;
}

void AnimatorController::ResolveTransition(AnimatorTransition& transition, const AnimatorLayer& layer,
                                           std::string_view from) {
    const std::string where = "the transition " + std::string(from) + " -> " + transition.destination;
    if (!transition.hasExitTime && transition.conditions.empty()) {
        // It would fire on every frame; the usual editors refuse it too.
        Debug::LogError("Animator controller '" + name + "': " + where +
                        " has neither an exit time nor a condition. The transition is dropped.");
        transition.destinationIndex = -1;
        return;
    }
    // The index is stored before the conditions are checked, so a failing condition below has to
    // set it back to -1. The first failure ends the check, and later conditions of that transition
    // are not reported.
    transition.destinationIndex = layer.FindState(transition.destination);
    if (transition.destinationIndex < 0) {
        Debug::LogError("Animator controller '" + name + "': " + where + " leads to no state of layer '" +
                        layer.name + "'. The transition is dropped.");
        return;
    }
    for (AnimatorCondition& condition : transition.conditions) {
        if (!ResolveCondition(condition, where)) {
            transition.destinationIndex = -1;
            return;
        }
    }
}

void AnimatorController::Resolve() {
    if (resolved_) return;
    // Set before the work starts, so a second call returns at once and data added later is neither
    // linked nor sorted.
    resolved_ = true;
    // A negative destinationIndex is the one mark of a broken transition; the survivors keep their
    // relative order.
    const auto dropBroken = [](std::vector<AnimatorTransition>& list) {
        std::erase_if(list, [](const AnimatorTransition& t) { return t.destinationIndex < 0; });
    };
    for (AnimatorLayer& layer : layers) {
        // FindState gives -1 for an absent or unknown name, and max turns that into 0, the first
        // state. Only a name that was given but not found is logged.
        layer.defaultStateIndex = std::max(0, layer.FindState(layer.defaultState));
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
            Debug::LogError("Animator controller '" + name + "': layer '" + layer.name +
                            "' names default state '" + layer.defaultState +
                            "', which it does not have; the first state is used.");
        }
        for (AnimatorTransition& t : layer.anyStateTransitions) {
            // This has to precede ResolveTransition: with the flag cleared, an any-state
            // transition that had only an exit time counts as having no trigger and is dropped.
            t.hasExitTime = false;  // an any-state transition has no source clip to time against
            ResolveTransition(t, layer, "AnyState");
        }
        dropBroken(layer.anyStateTransitions);
        for (AnimatorState& state : layer.states) {
            // Written as a negated comparison so that NaN is caught along with zero and negative
            // lengths.
            if (!(state.length > 0.0f)) {
                Debug::LogWarning("Animator controller '" + name + "': state '" + state.name +
                                  "' has no positive length; 1 second is used.");
                state.length = 1.0f;
            }
            // The stable sort keeps events with equal times in the order they were added.
            std::stable_sort(state.events.begin(), state.events.end(), [](const auto& a, const auto& b) {
                return a.normalizedTime < b.normalizedTime;
            });
            for (AnimatorTransition& t : state.transitions) ResolveTransition(t, layer, state.name);
            dropBroken(state.transitions);
        }
    }
}

std::shared_ptr<const ClipBinding> AnimatorController::ClipsFor(
    const std::shared_ptr<const Model>& model) const {
    std::erase_if(clipBindings_, [](const auto& binding) { return binding.expired(); });
    for (const auto& held : clipBindings_) {
        if (auto binding = held.lock(); &binding->model() == model.get()) return binding;
    }
    auto binding = std::make_shared<const ClipBinding>(*this, model);
    clipBindings_.push_back(binding);
    return binding;
}

}  // namespace pelmora
