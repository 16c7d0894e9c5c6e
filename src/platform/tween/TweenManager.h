// The engine module that advances every running tween once a frame and finds tweens by string id.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class Engine;

/// Advances top-level tweens after the coroutines, on the frame's scaled time (time scale 0 freezes them).
/// Tweens made during the tween step (from callbacks) start moving at the next frame. Finished tweens are
/// let go unless SetAutoKill(false) keeps them for a restart. Sequenced tweens are driven by their sequence.
class TweenManager : public EngineModule {
  public:
    /// Builds a tween for a recipe; it may return null when there is nothing to animate any more.
    using Recipe = std::function<TweenPtr()>;

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    /// The manager of the current engine (created on first use).
    static TweenManager& Instance();

    /// Ease given to new tweens that are not given one (sequences excepted). The project's choice.
    Ease defaultEase = Ease::OutQuad;

    /// Starts driving a new tween; the factories in Tweens call this.
    void Add(TweenPtr tween);

    /// Rewinds every tween under the id to its start (its delay included) and plays it; recipes under the id
    /// whose tween is gone build a new one. Returns how many tweens now play. Unknown ids do nothing.
    int Restart(std::string_view id);
    /// Plays every paused tween under the id; recipes under the id whose tween is gone build a new one.
    int Play(std::string_view id);
    int Pause(std::string_view id);
    /// Kills every tween under the id (completing them first when complete is true).
    int Kill(std::string_view id, bool complete = false);
    /// Jumps every tween under the id to its end.
    int Complete(std::string_view id);
    /// Kills every tween whose target or link is the object (not those inside a sequence); returns how many.
    int KillTweensOf(const Object& target);

    /// Registers a recipe under an id, owned by owner: Restart(id) and Play(id) build the tween from it when
    /// none of its making is alive, and the recipe is forgotten once owner is removed. Nothing is built now.
    void Register(std::string id, Object& owner, Recipe recipe);
    /// Forgets every recipe under the id (their tweens run on).
    void Unregister(std::string_view id);

    /// Top-level tweens alive (playing, paused, or finished but kept).
    int ActiveCount() const;
    /// Tweens alive under the id.
    int CountById(std::string_view id) const;

    void OnTweenStep() override;

  private:
    struct RecipeEntry {
        std::string id;
        Ref<Object> owner;
        Recipe build;
        TweenPtr tween;
    };

    template <class Fn>
    int ForEachWithId(std::string_view id, Fn&& fn);
    int BuildMissingRecipes(std::string_view id);
    void Compact();

    Engine& engine_;
    std::vector<TweenPtr> active_;
    std::vector<TweenPtr> pending_;  // made during the step; joins active_ after it
    std::vector<RecipeEntry> recipes_;
    bool stepping_ = false;
};

}  // namespace pelmora
