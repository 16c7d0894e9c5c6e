// Frame stepping of the tweens, the string-id registry and recipes that rebuild id-registered tweens.
#include "platform/tween/TweenManager.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <iterator>

namespace pelmora {

// Steps the top-level tweens once a frame and lets callers control them by string id. OnTweenStep
// advances active_, while tweens added during that pass wait in pending_ until Compact merges the
// two lists. Killing or nesting a tween only sets a flag on it, and the entry stays listed until
// Compact, so lookups and counts skip flagged entries and search both lists. Recipes are kept
// apart from the lists and are consulted by Restart and Play to build tweens that no longer exist.
TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    // Room for a busy scene up front, so the first frames do not grow the lists.
    active_.reserve(256);
    pending_.reserve(64);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Instance() {
    return Engine::Current().GetModule<TweenManager>();
}

// A tween put straight into active_ during the pass would be reached by the same loop and move in
// the frame that created it.
void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    (stepping_ ? pending_ : active_).push_back(std::move(tween));
}

template <class Fn>
int TweenManager::ForEachWithId(std::string_view id, Fn&& fn) {
    int count = 0;
    for (auto* list : {&active_, &pending_}) {
        // Index loop: a callback run by fn may add tweens.
        for (size_t i = 0; i < list->size(); ++i) {
            // Refers to the tween itself, not to the list slot, so it stays valid when fn adds
            // tweens and the list grows.
            Tween& tween = *(*list)[i];
            if (tween.killed_ || tween.nested_ || tween.id_ != id) continue;
            fn(tween);
            // Counted after fn, so a tween that fn killed is left out. Kill and Complete therefore
            // keep counters of their own.
            if (!tween.killed_) ++count;
        }
    }
    return count;
}

int TweenManager::BuildMissingRecipes(std::string_view id) {
    int built = 0;
    // Recipes of removed owners go first, so none of them is asked to build.
    std::erase_if(recipes_, [](const RecipeEntry& entry) { return !entry.owner; });
    for (size_t i = 0; i < recipes_.size(); ++i) {
        if (recipes_[i].id != id || (recipes_[i].tween && recipes_[i].tween->IsActive())) continue;
        // The result is not passed to Add here, so the recipe itself must see to that, as the
        // factories do.
        TweenPtr tween = recipes_[i].build();  // may register more recipes: index again afterwards
        if (!tween) continue;
        tween->SetId(std::string(id));
        recipes_[i].tween = std::move(tween);
        ++built;
    }
    return built;
}

// Existing tweens go first, so a newly built one is not restarted and counted twice. One that dies
// in Restart because its target is gone is not counted, and its recipe can replace it in the same
// call.
int TweenManager::Restart(std::string_view id) {
    const int restarted = ForEachWithId(id, [](Tween& t) { t.Restart(); });
    return restarted + BuildMissingRecipes(id);
}

int TweenManager::Play(std::string_view id) {
    const int played = ForEachWithId(id, [](Tween& t) { t.Play(); });
    return played + BuildMissingRecipes(id);
}

int TweenManager::Pause(std::string_view id) {
    return ForEachWithId(id, [](Tween& t) { t.Pause(); });
}

int TweenManager::Kill(std::string_view id, bool complete) {
    int killed = 0;
    ForEachWithId(id, [&killed, complete](Tween& t) {
        t.Kill(complete);
        ++killed;
    });
    return killed;
}

int TweenManager::Complete(std::string_view id) {
    int completed = 0;
    ForEachWithId(id, [&completed](Tween& t) {
        t.Complete();
        ++completed;
    });
    return completed;
}

int TweenManager::KillTweensOf(const Object& target) {
    int killed = 0;
    for (auto* list : {&active_, &pending_}) {
        for (const TweenPtr& tween : *list) {
            if (tween->killed_ || tween->nested_) continue;
            if (tween->targetCell_ != target.LifeCell() && tween->linkCell_ != target.LifeCell()) continue;
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

// Registering an id again adds a second recipe instead of replacing the first, and each one builds
// its own tween.
void TweenManager::Register(std::string id, Object& owner, Recipe recipe) {
    if (!recipe) return;
    recipes_.push_back({std::move(id), Ref<Object>(owner), std::move(recipe), nullptr});
}

void TweenManager::Unregister(std::string_view id) {
    // This drops only the recipe's handle; a running tween is still held by the lists.
    std::erase_if(recipes_, [id](const RecipeEntry& entry) { return entry.id == id; });
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&active_, &pending_}) {
        for (const TweenPtr& t : *list) count += (!t->killed_ && !t->nested_) ? 1 : 0;
    }
    return count;
}

int TweenManager::CountById(std::string_view id) const {
    int count = 0;
    for (const auto* list : {&active_, &pending_}) {
        for (const TweenPtr& t : *list) count += (!t->killed_ && !t->nested_ && t->id_ == id) ? 1 : 0;
    }
    return count;
}

void TweenManager::OnTweenStep() {
    const float dt = engine_.time().scaledFrameTime();
    stepping_ = true;
    // Tweens only flag themselves killed during the pass, so the list is stable while it runs.
    for (size_t i = 0; i < active_.size(); ++i) {
        Tween& tween = *active_[i];
        if (!tween.nested_) tween.Advance(dt);
    }
    stepping_ = false;
    Compact();
}

void TweenManager::Compact() {
    // Nested tweens live on, because their sequence's items hold them.
    std::erase_if(active_, [](const TweenPtr& t) { return t->killed_ || t->nested_; });
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    // The moved-from pointers left behind are null, and the id lookups would dereference them.
    pending_.clear();
}

}  // namespace pelmora
