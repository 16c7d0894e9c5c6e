// Looking a state machine's clips up in a model.
#include "platform/animation/ClipBinding.h"

#include "platform/animation/AnimatorController.h"
#include "platform/core/Debug.h"
#include "platform/model/Model.h"

#include <algorithm>
#include <string>

namespace pelmora {

ClipBinding::ClipBinding(const AnimatorController& controller, std::shared_ptr<const Model> model)
    : model_(std::move(model)) {
    std::vector<std::string_view> missing;
    layers_.reserve(controller.layers.size());
    for (const AnimatorLayer& layer : controller.layers) {
        std::vector<BoundState>& bound = layers_.emplace_back();
        bound.reserve(layer.states.size());
        for (const AnimatorState& state : layer.states) {
            const AnimationClip* clip = state.clip.empty() ? nullptr : model_->FindClip(state.clip);
            if (!state.clip.empty() && !clip &&
                std::find(missing.begin(), missing.end(), state.clip) == missing.end()) {
                missing.push_back(state.clip);
            }
            bound.push_back(Bind(state, clip));
        }
    }
    if (!missing.empty()) LogMissing(controller, missing);
    GatherAnimatedNodes();
}

void ClipBinding::GatherAnimatedNodes() {
    std::vector<bool> animated(model_->nodes().size(), false);
    std::vector<bool> turnedOnly(animated.size(), true);
    for (const std::vector<BoundState>& layer : layers_) {
        for (const BoundState& state : layer) {
            if (!state.clip) continue;
            for (const ClipChannel& channel : state.clip->channels()) {
                // Channels beyond the model's nodes are skipped when sampling, so they move nothing.
                const auto node = static_cast<size_t>(channel.node);  // a negative index wraps past the end
                if (node >= animated.size()) continue;
                animated[node] = true;
                if (channel.path != ClipChannelPath::Rotation) turnedOnly[node] = false;
            }
        }
    }
    for (size_t i = 0; i < animated.size(); ++i) {
        if (animated[i]) animatedNodes_.push_back({static_cast<int>(i), turnedOnly[i]});
    }
}

void ClipBinding::LogMissing(const AnimatorController& controller,
                             std::span<const std::string_view> clips) const {
    std::string names;
    for (std::string_view clip : clips) names += (names.empty() ? "" : ", ") + std::string(clip);
    Debug::LogWarning("Model '" + model_->name() + "' has no clip " + names + " that animator controller '" +
                      controller.name + "' plays; those states hold the bind pose until the model has them.");
}

ClipBinding::BoundState ClipBinding::Bind(const AnimatorState& state, const AnimationClip* clip) {
    // A clip of one key has no duration of its own: it poses, and the state keeps its timing.
    const bool timed = clip && clip->duration() > 0.0f;
    const float length = timed ? clip->duration() : state.length;
    const bool exits = std::any_of(state.transitions.begin(), state.transitions.end(),
                                   [](const AnimatorTransition& t) { return t.hasExitTime; });
    return {clip, length, state.speed / length, state.loop, !state.events.empty() || exits};
}

}  // namespace pelmora
