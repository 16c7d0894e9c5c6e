// Which clip of one model each state of an animation state machine plays.
#pragma once

#include "platform/model/ModelInstance.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

class AnimationClip;
class AnimatorController;
class Model;
struct AnimatorState;

/// Made by AnimatorController::ClipsFor and shared by all animators of that controller on that model;
/// it keeps the model (and so its clips) alive.
class ClipBinding {
  public:
    /// Looks every state's clip up in the model; the named clips the model lacks are logged here, once.
    ClipBinding(const AnimatorController& controller, std::shared_ptr<const Model> model);

    const Model& model() const { return *model_; }
    /// What playing a state needs, worked out once rather than every frame.
    struct BoundState {
        const AnimationClip* clip = nullptr;  // null when the state names none or the model lacks it
        float length = 1.0f;  // seconds at speed 1: the clip's duration when it has one, else the state's
        float rate = 1.0f;    // normalised time per second: the state's speed over its length
        bool loop = false;
        bool watched = false;  // it has clip events or exit-time transitions to look out for
    };
    /// How a state plays `clip` (null: none).
    static BoundState Bind(const AnimatorState& state, const AnimationClip* clip);
    const BoundState& State(int layer, int state) const {
        return layers_[static_cast<size_t>(layer)][static_cast<size_t>(state)];
    }
    /// The clip of that state, or null when it names none or the model lacks it.
    const AnimationClip* Clip(int layer, int state) const { return State(layer, state).clip; }
    /// The model's nodes some state's clip animates, ascending; no clip moves the others from their bind
    /// placement. A node only rotation channels animate is marked rotationOnly: no clip moves or scales it.
    std::span<const ModelInstance::PosedNode> animatedNodes() const { return animatedNodes_; }

  private:
    void LogMissing(const AnimatorController& controller, std::span<const std::string_view> clips) const;
    void GatherAnimatedNodes();

    std::shared_ptr<const Model> model_;
    std::vector<std::vector<BoundState>> layers_;
    std::vector<ModelInstance::PosedNode> animatedNodes_;
};

}  // namespace pelmora
