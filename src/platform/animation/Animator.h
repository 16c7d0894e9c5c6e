// Plays an animation state machine on its object: parameters by name, layers, clip events to its components.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/model/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

class AnimationSystem;

/// What an animator does while no camera sees its model. Culled animators still advance their states,
/// clip times and events; only the nodes keep their last pose until a camera sees the model again.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class ClipBinding;
class ModelInstance;
struct ModelBounds;

/// Advanced once per frame by AnimationSystem (after Update, coroutines and tweens; before LateUpdate) on
/// scaled time. Parameters can be set as soon as a controller is assigned, also before the first frame.
/// Disabling it (or its object) and enabling it again returns to the default states and parameter values,
/// unless keepStateOnDisable is set. With a model instance (one it is given, or else its own object's,
/// looked up when the controller is set and when the animator wakes) it poses
/// the instance's nodes from the states' clips after each advance: layers in order, each over the ones
/// below by its weight, crossfades blending the two states of a layer. Nodes no clip of the controller
/// animates are put at their bind placement when it first poses (and around blends), not every frame.
class Animator : public Component {
  public:
    /// Assigns the shared state machine (resolving it on first use) and resets every layer and parameter.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    /// The model instance to pose; null stops posing. Without a call, the object's own instance is used.
    void SetModelInstance(ModelInstance* instance);
    ModelInstance* modelInstance() const;

    // Parameters by name. Unknown names or kinds are logged and ignored; getters then give 0/false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    /// True while the trigger waits to be consumed by a transition.
    bool GetTrigger(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of the named layer, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    /// Weight in [0, 1]. A layer at weight 0 still advances but raises no clip events.
    void SetLayerWeight(int layer, float weight);

    /// Jumps to the state at once (no clip events for the skipped span). layer -1: the first layer that
    /// has the state. Unknown states are logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;

    /// Playback rate of every layer; 0 holds the current pose.
    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }

    bool keepStateOnDisable = false;
    /// Culling judges by the model's bind-pose bounds with room for the clips' reach; with no camera in
    /// the scene every model counts as seen. A culled model is still posed once, so it never shows its
    /// bind pose.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    /// When culling, a model farther than this (world units) from every camera counts as unseen too;
    /// 0 sets no limit.
    float cullingDistance = 0.0f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        float normalizedTime = 0.0f;
        float weight = 1.0f;
        bool justEntered = true;  // events at the entry time itself still fire
        unsigned generation = 0;  // bumped on every jump, so a handler's jump stops the running advance
        // The parameter version and generation at which no immediate transition held.
        unsigned settledVersion = ~0u;
        unsigned settledGeneration = ~0u;
        // The state a crossfade leaves, still playing underneath until the fade has run its seconds.
        int fadeFrom = -1;
        float fadeFromTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    /// Advances every layer by deltaTime scaled seconds, taking transitions and raising clip events.
    void Advance(float deltaTime);
    void AdvanceLayer(int layer, float seconds);
    bool StepLayer(int layer, float& seconds);
    void ResetToDefaults();
    void Enter(int layer, int state, float normalizedTime);
    void TakeTransition(int layer, const AnimatorTransition& transition);
    void BeginFade(int layer, const AnimatorTransition& transition);
    void AdvanceFade(int layer, float seconds);
    float StateLength(int layer, int state) const;
    void BindPose();
    void BindCursors();
    void ApplyClips();
    bool Blends() const;
    const AnimationClip* SoleClip() const;
    void ResetPose(bool whole);
    void SampleLayers();
    bool Seen(const ModelInstance& instance);
    static const Transform& SpherePlacement(const ModelInstance& instance);
    void PlaceBoundingSphere(const Transform& placement, const ModelBounds& bounds);
    void SampleLayer(int layer, std::span<const NodePose> below);
    void SampleState(int layer, int state, float normalizedTime, std::span<const NodePose> below,
                     std::span<NodePose> out, int slot, bool shared = false);
    std::span<std::uint32_t> Cursors(int slot);
    const AnimatorTransition* FindImmediateTransition(int layer) const;
    const AnimatorTransition* FindExitTransition(int layer, float from, float to, float& at) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool RaiseEvents(int layer, float from, float to);
    bool RaiseEvent(int layer, const AnimationEventData& event);
    bool StillRunning(int layer, unsigned generation, const AnimatorController* controller) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    const AnimatorState& CurrentState(int layer) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<LayerState> layers_;
    unsigned parameterVersion_ = 0;  // bumped on every parameter change
    Ref<ModelInstance> instance_;
    bool instanceGiven_ = false;  // SetModelInstance was called: no lookup on the object
    std::shared_ptr<const ClipBinding> clips_;
    // Pose buffers sized to the model once: the layers so far, one layer's pose, a fade's target pose.
    std::vector<NodePose> pose_;
    std::vector<NodePose> layerPose_;
    std::vector<NodePose> fadePose_;
    // Key cursors of the clips being sampled: two slots per layer (its state, the state a fade leaves),
    // each as wide as the widest bound clip.
    std::vector<std::uint32_t> cursors_;
    size_t cursorWidth_ = 0;
    float speed_ = 1.0f;
    bool resetOnEnable_ = false;
    bool posed_ = false;                          // the instance was posed at least once since it was bound
    const AnimationClip* soleSampled_ = nullptr;  // see ApplyClips
    bool wholeNext_ = false;             // the last posing blended: the next one places every node again
    AnimationSystem* system_ = nullptr;  // the module it is registered with while enabled
    // The culling sphere in world space, kept while its placement's world version stays the same (the
    // model's own placement, or its object's when the model sits on the object's origin).
    const Transform* spherePlacement_ = nullptr;
    unsigned sphereVersion_ = 0;
    Vector3 sphereCenter_{0.0f};
    float sphereRadius_ = 0.0f;
};

}  // namespace pelmora
