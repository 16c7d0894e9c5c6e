// Animator playback: parameter storage, transition choice, time advance and clip-event dispatch.
#include "platform/animation/Animator.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipBinding.h"
#include "platform/math/Quat.h"
#include "platform/math/SameBits.h"
#include "platform/model/ModelInstance.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pelmora {
namespace {

// Bounds the transitions one layer may take in a frame, so two states that keep sending each other
// back and forth cannot hang the frame.
constexpr int kMaxTransitionsPerFrame = 8;
// How far past its bind-pose bounds a clip may carry a model (a man falling flat, a girl's kick).
constexpr float kClipReach = 1.5f;

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The first point at or after `from` (strictly after unless inclusive) where a clip of this kind reaches
// the normalised time `mark`: every cycle for looping clips with mark < 1, once otherwise.
double NextCrossing(double mark, double from, bool loop, bool inclusive) {
    // The mark comes back even when it already lies behind `from`; FindExitTransition sorts that
    // case out. On a looping clip, a mark of 1 or more counts total playback, so 2.5 is met once,
    // halfway through the third cycle.
    if (!loop || mark >= 1.0) return mark;
    // With mark 0.25 and from 2.25, inclusive gives ceil(2.0) = 2 and returns 2.25 itself;
    // otherwise floor(2.0) + 1 = 3 returns 3.25, so a mark already handled is not met twice.
    const double cycle = inclusive ? std::ceil(from - mark) : std::floor(from - mark) + 1.0;
    return cycle + mark;
}

// The caller passes one parameter in three readings, and the mode picks which of them counts.
bool ConditionHolds(AnimatorConditionMode mode, float threshold, bool flag, int whole, float number) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return flag;
        case AnimatorConditionMode::IfNot:
            return !flag;
        case AnimatorConditionMode::Equals:
            // Thresholds are stored as floats, so they are rounded to the nearest whole number
            // before the comparison: 2.9999 matches 3.
            return whole == static_cast<int>(std::lround(threshold));
        case AnimatorConditionMode::NotEqual:
            return whole != static_cast<int>(std::lround(threshold));
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
    }
    return false;
}

// How a state plays: from the model's binding, or from the state alone when no model is bound.
ClipBinding::BoundState Bound(const ClipBinding* clips, const AnimatorController& controller, int layer,
                              int state) {
    if (clips) return clips->State(layer, state);
    return ClipBinding::Bind(controller.layers[layer].states[state], nullptr);
}

// Moves each node of `into` the fraction t of the way to `toward` (t = 1: a copy).
void BlendPoses(std::span<NodePose> into, std::span<const NodePose> toward, float t) {
    // Full weight needs no interpolation. Both spans must cover the same nodes, since the loop
    // below indexes `toward` by the size of `into`.
    if (t >= 1.0f) {
        std::copy(toward.begin(), toward.end(), into.begin());
        return;
    }
    for (size_t i = 0; i < into.size(); ++i) {
        into[i].position += (toward[i].position - into[i].position) * t;
        into[i].rotation = Quat::Slerp(into[i].rotation, toward[i].rotation, t);
        into[i].scale += (toward[i].scale - into[i].scale) * t;
    }
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_) controller_->Resolve();
    // Rebuilds values_ and layers_ to match the new controller before anything indexes them with
    // its parameter and layer numbers. Without a controller both end up empty.
    ResetToDefaults();
    BindPose();
}

void Animator::SetModelInstance(ModelInstance* instance) {
    instance_ = Ref<ModelInstance>(instance);
    // From here on BindPose keeps this instance and no longer looks for one on the object, even if
    // null was passed.
    instanceGiven_ = true;
    BindPose();
}

ModelInstance* Animator::modelInstance() const {
    return instance_.Get();
}

void Animator::BindPose() {
    if (system_) system_->Forget(*this);  // the pose buffer it may have shared is resized below
    if (!instanceGiven_) instance_ = Ref<ModelInstance>(GetComponent<ModelInstance>());
    ModelInstance* instance = instance_.Get();
    clips_ = instance && controller_ ? controller_->ClipsFor(instance->sharedModel()) : nullptr;
    posed_ = false;
    spherePlacement_ = nullptr;
    const size_t nodes = clips_ ? clips_->model().nodes().size() : 0;
    pose_.resize(nodes);
    layerPose_.resize(nodes);
    fadePose_.resize(nodes);
    BindCursors();
}

void Animator::BindCursors() {
    // Finds the largest channel count among the bound clips, so that any of them fits into one
    // cursor slot.
    cursorWidth_ = 0;
    for (size_t layer = 0; clips_ && layer < controller_->layers.size(); ++layer) {
        for (size_t state = 0; state < controller_->layers[layer].states.size(); ++state) {
            const AnimationClip* clip = clips_->Clip(static_cast<int>(layer), static_cast<int>(state));
            if (clip) cursorWidth_ = std::max(cursorWidth_, clip->channels().size());
        }
    }
    // Two slots per layer: layer * 2 for the current state, layer * 2 + 1 for the one fading out.
    // With 30 channels at most and 2 layers that is 120 entries, and layer 1 uses those from 60
    // and from 90. Refilling with zeros drops positions left by an earlier binding.
    cursors_.assign(cursorWidth_ * 2 * (controller_ ? controller_->layers.size() : 0), 0);
}

float Animator::StateLength(int layer, int state) const {
    return Bound(clips_.get(), *controller_, layer, state).length;
}

// Keeps values_ in the same order as the controller's parameters and layers_ in the order of its
// layers, because the rest of the class uses one index for both. Fresh layer entries also drop any
// running fade.
void Animator::ResetToDefaults() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerState state;
        state.state = layer.defaultStateIndex;
        state.weight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        layers_.push_back(state);
    }
}

void Animator::Awake() {
    BindPose();  // the object's model instance may have been added after the controller was set
}

void Animator::OnEnable() {
    if (resetOnEnable_ && !keepStateOnDisable) ResetToDefaults();
    resetOnEnable_ = false;
    system_ = &engine().GetModule<AnimationSystem>();
    system_->Register(*this);
}

void Animator::OnDisable() {
    resetOnEnable_ = true;
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// Returns -1 after a warning when there is no controller, no such name or a different type.
// Setters then change nothing and getters return false or zero. Types are not converted:
// SetInteger on a float parameter is refused.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && controller_->parameters[index].type == type) return index;
    const std::string who = "Animator on '" + gameObject().name() + "': ";
    if (!controller_) {
        Debug::LogWarning(who + "no state machine is assigned, so parameter '" + std::string(name) +
                          "' is ignored.");
    } else if (index < 0) {
        Debug::LogWarning(who + "parameter '" + std::string(name) + "' does not exist in '" +
                          controller_->name + "'.");
    } else {
        Debug::LogWarning(who + "parameter '" + std::string(name) + "' is a " +
                          KindName(controller_->parameters[index].type) + ", not a " + KindName(type) + ".");
    }
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) {
        // Stays set until a transition that tests it is taken, ResetTrigger clears it or the
        // defaults are restored.
        values_[i].b = true;
        // A new version makes StepLayer search the immediate transitions again; a parameter write
        // without it could go unnoticed by a settled layer.
        ++parameterVersion_;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) {
        values_[i].b = false;
        ++parameterVersion_;
    }
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) {
        values_[i].b = value;
        ++parameterVersion_;
    }
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) {
        values_[i].i = value;
        ++parameterVersion_;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) {
        values_[i].f = value;
        ++parameterVersion_;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}
bool Animator::GetTrigger(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        if (controller_->layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer >= 0 && layer < layerCount()) return layers_[layer].weight;
    Debug::LogWarning("Animator on '" + gameObject().name() + "': no layer " + std::to_string(layer) + ".");
    return 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) {
        // On layer 0 the weight does not affect the pose, which ApplyClips always counts fully,
        // but a weight of 0 still silences that layer's clip events.
        layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
        return;
    }
    Debug::LogWarning("Animator on '" + gameObject().name() + "': no layer " + std::to_string(layer) + ".");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    for (int i = 0; i < layerCount(); ++i) {
        // A negative layer means the first layer, in order, that has a state of this name.
        if (layer >= 0 && i != layer) continue;
        const int state = controller_->layers[i].FindState(stateName);
        if (state >= 0) {
            Enter(i, state, normalizedTime);
            layers_[i].fadeFrom = -1;  // a jump, not a blend
            return;
        }
    }
    Debug::LogWarning("Animator on '" + gameObject().name() + "': cannot play state '" +
                      std::string(stateName) + "' on layer " + std::to_string(layer) + ": no such state.");
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerState& running = layers_[layer];
    // Must come before CurrentState, which indexes the state list unchecked.
    if (controller_->layers[layer].states.empty()) return {};
    const AnimatorState& state = CurrentState(layer);
    return {state.name, running.normalizedTime, StateLength(layer, running.state), state.loop, state.speed};
}

const AnimatorState& Animator::CurrentState(int layer) const {
    return controller_->layers[layer].states[layers_[layer].state];
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& running = layers_[layer];
    running.state = state;
    running.normalizedTime = normalizedTime;
    // Lets an event or exit mark lying exactly on the entry time count, which is otherwise taken
    // as already handled.
    running.justEntered = true;
    // Changes even when the same state is entered again, so code holding the old number can tell
    // that a handler restarted it.
    ++running.generation;
}

void Animator::TakeTransition(int layer, const AnimatorTransition& transition) {
    // Parameters are shared by the layers, which advance in order, so a trigger spent on layer 0
    // is already cleared when layer 1 is examined.
    for (const AnimatorCondition& c : transition.conditions) {
        if (controller_->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger) {
            values_[c.parameterIndex].b = false;  // a trigger is spent by the transition it fires
            ++parameterVersion_;
        }
    }
    // Has to run before Enter, which overwrites the state and time that the fade starts from.
    BeginFade(layer, transition);
    Enter(layer, transition.destinationIndex, transition.offset);
}

void Animator::BeginFade(int layer, const AnimatorTransition& transition) {
    LayerState& running = layers_[layer];
    // A duration that is not fixed is a fraction of the state being left: 0.25 of a 2 second state
    // fades for 0.5 seconds.
    const float seconds = transition.fixedDuration ? transition.duration
                                                   : transition.duration * StateLength(layer, running.state);
    // fadeFrom is set only with a positive duration, which SampleLayer relies on when dividing by
    // it. A transition taken during a fade replaces the older source, so at most two states are
    // blended.
    running.fadeFrom = seconds > 0.0f ? running.state : -1;
    running.fadeFromTime = running.normalizedTime;
    running.fadeElapsed = 0.0f;
    running.fadeDuration = seconds;
}

// While a fade runs, the state being left keeps playing under it, without raising its clip events.
void Animator::AdvanceFade(int layer, float seconds) {
    LayerState& running = layers_[layer];
    running.fadeElapsed += seconds;
    if (running.fadeElapsed >= running.fadeDuration) {
        running.fadeFrom = -1;
        return;
    }
    const AnimatorState& from = controller_->layers[layer].states[running.fadeFrom];
    running.fadeFromTime += seconds * from.speed / StateLength(layer, running.fadeFrom);
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // The conditions must hold together; a transition without any holds at once.
    for (const AnimatorCondition& c : transition.conditions) {
        const ParameterValue& v = values_[c.parameterIndex];
        const bool isFloat = controller_->parameters[c.parameterIndex].type == AnimatorParameterType::Float;
        if (!ConditionHolds(c.mode, c.threshold, v.b, v.i, isFloat ? v.f : static_cast<float>(v.i)))
            return false;
    }
    return true;
}

const AnimatorTransition* Animator::FindImmediateTransition(int layer) const {
    const AnimatorLayer& data = controller_->layers[layer];
    // Any-state transitions are tried before the state's own, and within each list the first that
    // holds wins.
    for (const AnimatorTransition& t : data.anyStateTransitions) {
        // Without this, a condition that stays true would restart the state it has just led to.
        if (t.destinationIndex == layers_[layer].state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t)) return &t;
    }
    for (const AnimatorTransition& t : CurrentState(layer).transitions) {
        if (!t.hasExitTime && ConditionsHold(t)) return &t;
    }
    return nullptr;
}

// Picks the exit met earliest within [from, to] and writes its time to `at`, which is left
// untouched when there is none.
const AnimatorTransition* Animator::FindExitTransition(int layer, float from, float to, float& at) const {
    const AnimatorState& state = CurrentState(layer);
    const bool inclusive = layers_[layer].justEntered;
    const AnimatorTransition* best = nullptr;
    for (const AnimatorTransition& t : state.transitions) {
        if (!t.hasExitTime) continue;
        // A clip that does not loop holds its end, so its exit stays open once the mark is passed.
        double point = NextCrossing(t.exitTime, from, state.loop, inclusive);
        if (!state.loop || t.exitTime >= 1.0f) {
            // A looping clip meets a mark of 1 or more a single time. Once playback is past it,
            // that exit is closed until the state is entered again.
            const bool reached = state.loop ? (inclusive ? point >= from : point > from) : true;
            if (!reached) continue;
            // A non-looping state with exit time 0.9 that has reached 1.3 leaves at 1.3, not back
            // in time, as soon as its conditions hold.
            point = std::max<double>(point, from);
        }
        // On equal times the transition listed first is kept. `at` is compared only once `best` is
        // set, as until then it holds the caller's value.
        if (point > to || (best && point >= at) || !ConditionsHold(t)) continue;
        best = &t;
        at = static_cast<float>(point);
    }
    return best;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    const AnimatorController* controller = controller_.get();
    for (int layer = 0; layer < layerCount(); ++layer) {
        AdvanceLayer(layer, deltaTime * speed_);
        // A clip event may have changed the controller or switched this animator off.
        if (controller_.get() != controller || !isActiveAndEnabled()) return;
    }
    ApplyClips();
}

void Animator::ApplyClips() {
    ModelInstance* instance = instance_.Get();
    if (!instance || !clips_) return;
    if (posed_ && cullingMode == AnimatorCullingMode::CullUpdateTransforms && !Seen(*instance)) return;
    // A blend may leave nodes no clip animates a hair off their bind placement, so a posing that blends,
    // the one after it and the first place every node; the others only the nodes the clips animate.
    const bool blends = Blends();
    const bool whole = !posed_ || blends || wholeNext_;
    posed_ = true;
    wholeNext_ = blends;
    // A lone clip sampled again overwrites all it wrote last time, and nothing else in pose_ moved since.
    const AnimationClip* sole = SoleClip();
    if (whole || !sole || sole != soleSampled_) ResetPose(whole);
    SampleLayers();
    soleSampled_ = sole;
    if (whole) {
        instance->ApplyPose(pose_);
    } else {
        instance->ApplyPose(pose_, clips_->animatedNodes());
    }
}

// Whether a layer is mixed rather than copied over the ones below: partly weighted or crossfading.
bool Animator::Blends() const {
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (controller_->layers[layer].states.empty()) continue;
        const float weight = layer == 0 ? 1.0f : layers_[layer].weight;
        if (weight > 0.0f && (weight < 1.0f || layers_[layer].fadeFrom >= 0)) return true;
    }
    return false;
}

// The clip of the only layer when that layer plays one state, not crossfading; else null.
const AnimationClip* Animator::SoleClip() const {
    if (layerCount() != 1 || controller_->layers[0].states.empty() || layers_[0].fadeFrom >= 0)
        return nullptr;
    return clips_->Clip(0, layers_[0].state);
}

// Nodes no clip animates hold their bind placement in pose_ between posings that do not blend.
void Animator::ResetPose(bool whole) {
    const std::vector<ModelNode>& nodes = clips_->model().nodes();
    if (whole) {
        for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = nodes[i].pose;
        return;
    }
    for (const ModelInstance::PosedNode& posed : clips_->animatedNodes()) {
        pose_[static_cast<size_t>(posed.node)] = nodes[static_cast<size_t>(posed.node)].pose;
    }
}

void Animator::SampleLayers() {
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (controller_->layers[layer].states.empty()) continue;
        // The base layer always counts fully; the ones above override it by their weight.
        const float weight = layer == 0 ? 1.0f : layers_[layer].weight;
        if (weight <= 0.0f) continue;
        const LayerState& running = layers_[layer];
        if (weight >= 1.0f && running.fadeFrom < 0) {
            // A full layer replaces what its clip animates: sampled straight into the pose. With one layer
            // the pose depends only on the clip and its time, so animators in step share one sampling.
            SampleState(layer, running.state, running.normalizedTime, pose_, pose_, layer * 2,
                        layerCount() == 1);
            continue;
        }
        SampleLayer(layer, pose_);
        BlendPoses(pose_, layerPose_, weight);
    }
}

// The transform whose world placement is the model's: a model on its object's origin (the usual way, on a
// character's root) takes the object's placement, so judging it needs no world placement of its own.
// Compared by their bits: cheaper, and a placement merely equal to the origin (a -0) is judged by itself.
const Transform& Animator::SpherePlacement(const ModelInstance& instance) {
    static const NodePose origin;
    const Transform& placement = instance.transform();
    const bool onOrigin = SameBits(placement.localPosition(), origin.position) &&
                          SameBits(placement.localRotation(), origin.rotation) &&
                          SameBits(placement.localScale(), origin.scale);
    return onOrigin && placement.parent() ? *placement.parent() : placement;
}

bool Animator::Seen(const ModelInstance& instance) {
    const std::span<const Camera::View> views = system_->CameraViews();
    if (views.empty()) return true;
    const Transform& placement = SpherePlacement(instance);
    // Most men stand or walk in step with the road; a placement that did not move keeps its sphere.
    if (&placement != spherePlacement_ || placement.worldVersion() != sphereVersion_) {
        PlaceBoundingSphere(placement, instance.model().bounds());
    }
    const float reach = cullingDistance > 0.0f ? cullingDistance + sphereRadius_ : 0.0f;
    return std::any_of(views.begin(), views.end(), [&](const Camera::View& view) {
        const Vector3 away = view.position - sphereCenter_;
        if (reach > 0.0f && glm::dot(away, away) > reach * reach) return false;
        return view.SeesSphere(sphereCenter_, sphereRadius_);
    });
}

void Animator::PlaceBoundingSphere(const Transform& placement, const ModelBounds& bounds) {
    // The longest axis of the placement bounds how far any scale or shear stretches the sphere.
    const Matrix4x4& placed = placement.localToWorldMatrix();
    const float stretch = std::sqrt(std::max({glm::dot(Vector3(placed[0]), Vector3(placed[0])),
                                              glm::dot(Vector3(placed[1]), Vector3(placed[1])),
                                              glm::dot(Vector3(placed[2]), Vector3(placed[2]))}));
    sphereRadius_ = bounds.radius * kClipReach * stretch;
    sphereCenter_ = Vector3(placed * Vector4(bounds.center, 1.0f));
    spherePlacement_ = &placement;
    sphereVersion_ = placement.worldVersion();
}

// One layer's pose into layerPose_: its state's clip over `below`, or the blend of a crossfade.
void Animator::SampleLayer(int layer, std::span<const NodePose> below) {
    const LayerState& running = layers_[layer];
    if (running.fadeFrom < 0) {
        SampleState(layer, running.state, running.normalizedTime, below, layerPose_, layer * 2);
        return;
    }
    // The state being left goes into layerPose_ and the new one into fadePose_. Their separate
    // cursor slots keep two clips from overwriting each other's positions.
    SampleState(layer, running.fadeFrom, running.fadeFromTime, below, layerPose_, layer * 2 + 1);
    SampleState(layer, running.state, running.normalizedTime, below, fadePose_, layer * 2);
    // Below 1 here, since AdvanceFade ends the fade once the duration is reached: 0.1 of 0.4
    // seconds moves a quarter of the way.
    BlendPoses(layerPose_, fadePose_, running.fadeElapsed / running.fadeDuration);
}

// Nodes the clip does not animate keep their pose from below; a state without a clip changes nothing.
// shared: the pose below is the bind pose, so another animator's sampling of this pass may stand in.
void Animator::SampleState(int layer, int state, float normalizedTime, std::span<const NodePose> below,
                           std::span<NodePose> out, int slot, bool shared) {
    if (below.data() != out.data()) std::copy(below.begin(), below.end(), out.begin());
    const ClipBinding::BoundState& bound = clips_->State(layer, state);
    const AnimationClip* clip = bound.clip;
    if (!clip) return;
    const float cycle =
        bound.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    const float time = cycle * clip->duration();
    if (shared && system_ && system_->TakeSharedPose(*clips_, *clip, time, out)) return;
    clip->Sample(time, out, Cursors(slot));
    if (shared && system_) system_->SharePose(*this, *clips_, *clip, time, out);
}

// The key cursors of one slot, or none when the clips outgrew them.
std::span<std::uint32_t> Animator::Cursors(int slot) {
    const size_t first = static_cast<size_t>(slot) * cursorWidth_;
    if (first + cursorWidth_ > cursors_.size()) return {};
    return std::span(cursors_).subspan(first, cursorWidth_);
}

void Animator::AdvanceLayer(int layer, float seconds) {
    if (controller_->layers[layer].states.empty()) return;
    if (layers_[layer].fadeFrom >= 0) AdvanceFade(layer, seconds);
    for (int taken = 0; taken < kMaxTransitionsPerFrame; ++taken) {
        if (!StepLayer(layer, seconds)) return;
    }
}

// One stretch of playback up to the next transition. Returns true when a transition was taken and the
// rest of `seconds` should be played in the new state.
bool Animator::StepLayer(int layer, float& seconds) {
    LayerState& running = layers_[layer];
    // Immediate transitions depend only on the parameters and the state, so with neither changed since
    // the last search that found none there is nothing to search for.
    if (running.settledVersion != parameterVersion_ || running.settledGeneration != running.generation) {
        if (const AnimatorTransition* t = FindImmediateTransition(layer)) {
            TakeTransition(layer, *t);
            return true;
        }
        running.settledVersion = parameterVersion_;
        running.settledGeneration = running.generation;
    }
    const ClipBinding::BoundState bound = Bound(clips_.get(), *controller_, layer, running.state);
    const float rate = bound.rate;
    const float from = running.normalizedTime;
    const float to = from + seconds * rate;
    if (!bound.watched) {
        // No clip event to raise and no exit to reach: playback just moves on.
        running.normalizedTime = to;
        running.justEntered = running.justEntered && to == from;
        return false;
    }
    float at = to;
    const AnimatorTransition* exit = FindExitTransition(layer, from, to, at);
    const unsigned generation = layers_[layer].generation;
    const AnimatorController* controller = controller_.get();
    if (!RaiseEvents(layer, from, at) || !StillRunning(layer, generation, controller)) return false;
    layers_[layer].normalizedTime = at;
    layers_[layer].justEntered = layers_[layer].justEntered && at == from;
    if (!exit) return false;
    seconds = rate != 0.0f ? (to - at) / rate : 0.0f;
    TakeTransition(layer, *exit);
    return true;
}

bool Animator::StillRunning(int layer, unsigned generation, const AnimatorController* controller) const {
    // The controller is compared first because a new one may have fewer layers, which would make
    // the index invalid.
    return controller_.get() == controller && isActiveAndEnabled() && layers_[layer].generation == generation;
}

// Raises the events the span [from, to] crosses, in time order. The start is included only right after
// the state was entered. Returns false when a handler jumped, swapped the controller or disabled us.
bool Animator::RaiseEvents(int layer, float from, float to) {
    // Only forward playback raises events, and a layer without weight stays silent.
    if (!(to > from) || layers_[layer].weight <= 0.0f) return true;
    const AnimatorState& state = CurrentState(layer);
    if (state.events.empty()) return true;
    const bool inclusive = layers_[layer].justEntered;
    const double lastCycle = state.loop ? std::floor(to) : 0.0;
    // From 0.9 to 2.2 with an event at 0.5, the cycles 0, 1 and 2 give 0.5, 1.5 and 2.5, and only
    // 1.5 lies in the span.
    for (double cycle = state.loop ? std::floor(from) : 0.0; cycle <= lastCycle; cycle += 1.0) {
        for (const AnimationEventData& event : state.events) {
            const double point = cycle + event.normalizedTime;
            // Relies on the events being sorted by ascending time.
            if (point > to) break;
            if (point < from || (point == from && !inclusive)) continue;
            if (!RaiseEvent(layer, event)) return false;
        }
    }
    return true;
}

bool Animator::RaiseEvent(int layer, const AnimationEventData& event) {
    // Held while the handlers run: the arguments view the controller's data even if one replaces it, and
    // its address cannot be reused before StillRunning has compared it.
    const std::shared_ptr<AnimatorController> keepAlive = controller_;
    const unsigned generation = layers_[layer].generation;
    const AnimatorController* controller = controller_.get();
    const AnimationEventArgs args{event.functionName, CurrentState(layer).name, event.intParameter,
                                  event.floatParameter, event.stringParameter};
    bool handled = false;
    // By index: a handler may add components to this object.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* receiver = ComponentClass::Cast<AnimationEventReceiver>(*components[i])) {
            handled = receiver->OnAnimationEvent(event.functionName, args) || handled;
        }
    }
    if (!handled) {
        Debug::LogWarning("Animation event '" + event.functionName + "' of '" + gameObject().name() +
                          "' has no receiver on that object.");
    }
    return StillRunning(layer, generation, controller);
}

}  // namespace pelmora
