// The bot reads where things are (gates, doors, men, buttons) and answers with pointer events only.
#include "app/AutoPlayer.h"

#include "age/YearData.h"
#include "age/YearManager.h"
#include "flow/GameManager.h"
#include "flow/Tag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "progression/IncrementalManager.h"
#include "powers/KissableDudeController.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"
#include "run/SplineRoadDecisionController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace pelmora {
namespace {

// Gates closer than this decide the steering; men are chased only when no gate is that near.
constexpr float kGateLookAhead = 14.0f;
constexpr float kManLookAhead = 18.0f;
// A bad single gate is passed this far to its side: its half width plus the girl's probe, and a margin.
constexpr float kDodge = 1.9f;
// This share of the error is dragged each frame, which settles without overshooting the swipe's smoothing.
constexpr float kSteerGain = 0.12f;
constexpr float kMaxDragPixels = 12.0f;
constexpr float kEdgeMargin = 30.0f;
constexpr double kTapPause = 0.6;  // seconds between taps, so panels have opened or closed
constexpr int kUpgradeOneIn = 3;   // levels at which it buys an upgrade, on average
constexpr int kUpgradeTries = 8;   // looks at a covered upgrade button before it gives up

// Buttons it answers, by object name, best first: the video claims only when videos are served (the
// claim of a won level, the pack offered after it); otherwise the plain claim, skipping the pack, retry.
constexpr std::array<std::string_view, 2> kVideoClaims = {"NextLevelRewardedButton",
                                                          "UnlockedProgressNextButton"};
constexpr std::array<std::string_view, 3> kPlainButtons = {"NextLevelSimpleButton",
                                                           "UnlockedProgressSimpleNextButton", "RetryButton"};
constexpr std::string_view kYearUpgrade = "IncrementalYearButton";
constexpr std::string_view kIncomeUpgrade = "IncrementalDudeIncomeButton";

// The two upgrade buttons, the one with the lower price (as its label shows it) first.
std::array<std::string_view, 2> UpgradesCheaperFirst() {
    const IncrementalManager* upgrades = IncrementalManager::Instance;
    const bool yearCheaper = !upgrades || upgrades->GetYearStartPrice() <= upgrades->GetIncomePrice();
    return yearCheaper ? std::array{kYearUpgrade, kIncomeUpgrade} : std::array{kIncomeUpgrade, kYearUpgrade};
}

// The year after the gate, worked out as the girl's own year model does it.
int YearThrough(int year, const MathGateData& gate) {
    YearData through;
    through.SetYear(year);
    through.Apply(gate.operation, gate.amount);
    return through.Year();
}

// The pair a gate belongs to, when it has both its gates.
DualGateWrapper* PairOf(MathGateController& gate) {
    Transform* parent = gate.transform().parent();
    DualGateWrapper* pair = parent ? parent->gameObject().GetComponent<DualGateWrapper>() : nullptr;
    return pair && pair->leftGateController && pair->rightGateController ? pair : nullptr;
}

// Where to be when passing one gate item: the better gate of a pair, a good single, or beside a bad one;
// `wrong`, the worse gate of the pair, or through the bad single.
float GateTarget(MathGateController& gate, int year, bool wrong) {
    const float x = gate.transform().position().x;
    if (DualGateWrapper* pair = PairOf(gate)) {
        MathGateController& left = *pair->leftGateController;
        MathGateController& right = *pair->rightGateController;
        const bool leftBetter =
            YearThrough(year, *left.mathGateData) > YearThrough(year, *right.mathGateData);
        return (leftBetter != wrong ? left : right).transform().position().x;
    }
    if (wrong || YearThrough(year, *gate.mathGateData) > year) return x;
    return x <= 0.0f ? x + kDodge : x - kDodge;
}

// Where to be (world x), how far ahead it is, and what it is (a pair, gate, man: for the bot's judgement).
struct Aim {
    float x = 0.0f;
    float ahead = 0.0f;
    const void* seen = nullptr;
};

MathGateController* NearestGate(Engine& engine, float girlZ, float& ahead) {
    MathGateController* nearest = nullptr;
    ahead = kGateLookAhead;
    for (MathGateController* gate : engine.FindObjectsOfType<MathGateController>()) {
        const float distance = gate->transform().position().z - girlZ;
        if (distance > 0.0f && distance < ahead) {
            ahead = distance;
            nearest = gate;
        }
    }
    return nearest;
}

// A man still waiting for her power has his collider on; the nearest such one ahead.
std::optional<Aim> NearestMan(Engine& engine, float girlZ) {
    std::optional<Aim> aim;
    float best = kManLookAhead;
    for (KissableDudeController* man : engine.FindObjectsOfType<KissableDudeController>()) {
        const Collider* shape = man->gameObject().GetComponent<Collider>();
        const Vector3 at = man->transform().position();
        if (!shape || !shape->enabled() || at.z - girlZ <= 0.0f || at.z - girlZ >= best) continue;
        best = at.z - girlZ;
        aim = Aim{at.x, best, man};
    }
    return aim;
}

// A man before the next gate is worth a detour only if she can still reach the gate's lane after him:
// she runs 8 units forward while the finger can carry her 15 across, of which it counts on half.
bool DetourFits(const Aim& man, const Aim& gate) {
    constexpr float kAcrossPerForward = 0.5f * 15.0f / 8.0f;
    return man.ahead < gate.ahead && (gate.ahead - man.ahead) * kAcrossPerForward >= std::abs(gate.x - man.x);
}

// The fork she has not yet reached, if any.
SplineRoadDecisionController* ForkAhead(Engine& engine, float girlZ) {
    for (SplineRoadDecisionController* fork : engine.FindObjectsOfType<SplineRoadDecisionController>()) {
        if (!fork->isSplineSet && fork->transform().position().z > girlZ) return fork;
    }
    return nullptr;
}

float DoorX(const GirlTypeToGO& doors, GirlType type, float fallback) {
    const auto door = doors.find(type);
    if (door == doors.end() || !door->second) return fallback;
    return door->second->transform().position().x;
}

// A shown, interactable button of that name, or null.
Button* ShownButton(Engine& engine, std::string_view name) {
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (button->gameObject().name() == name && button->IsInteractable()) return button;
    }
    return nullptr;
}

// The centre of the button when a tap there would reach it, not something drawn over it.
std::optional<Vector2> TappablePoint(Engine& engine, Button& button) {
    const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const ScreenRect area = rect->GetScreenRect();
    const Vector2 centre{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    GameObject* top = engine.GetModule<EventSystem>().RaycastAt(centre);
    if (!top || top->GetComponentInParent<Button>() != &button) return std::nullopt;
    return centre;
}

template <size_t N>
std::optional<Vector2> FindButton(Engine& engine, const std::array<std::string_view, N>& names) {
    for (std::string_view name : names) {
        Button* button = ShownButton(engine, name);
        if (const std::optional<Vector2> point = button ? TappablePoint(engine, *button) : std::nullopt)
            return point;
    }
    return std::nullopt;
}

// Where a tap starts the run: a point of the road that no interface element covers.
std::optional<Vector2> OpenGround(Engine& engine) {
    for (const float share : {0.3f, 0.45f, 0.6f}) {
        const Vector2 point{Screen::width() / 2.0f, Screen::height() * share};
        if (!engine.GetModule<EventSystem>().RaycastAt(point)) return point;
    }
    return std::nullopt;
}

// The player hub, found through the girl's tag as anything on screen is found.
PlayerManager* Hub() {
    GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
    return movee ? movee->GetComponentInParent<PlayerManager>() : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(ScriptedInput& input, std::uint32_t seed, bool preferVideoClaims, BotSkill skill)
    : input_(input),
      rng_(seed),
      preferVideoClaims_(preferVideoClaims),
      skill_(skill),
      errorRng_(seed ^ 0x9e3779b9u) {}

void AutoPlayer::Think(Engine& engine) {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    PlayerManager* hub = Hub();
    if (game->level != levelSeen_) {
        levelSeen_ = game->level;
        upgradeTries_ = rng_() % kUpgradeOneIn == 0 ? kUpgradeTries : 0;
        doorChosen_ = false;
    }
    if (hub && hub->levelStarted() && !game->gameOver)
        PlayRun(engine);
    else
        PlayMenus(engine);
}

void AutoPlayer::PlayRun(Engine& engine) {
    const double now = engine.time().unscaledSeconds();
    PlayerManager* hub = Hub();
    GameObject* movee = hub ? hub->horizontalMovee.Get() : nullptr;
    if (!movee) return;
    if (pointer_ == Pointer::Up) {
        Press({Screen::width() / 2.0f, Screen::height() * 0.3f}, now);
        return;
    }
    const Vector3 girl = movee->transform().position();
    const int year = hub->yearManager ? hub->yearManager->Year() : 0;
    float target = girl.x;
    const void* seen = nullptr;
    if (SplineRoadDecisionController* fork = ForkAhead(engine, girl.z)) {
        target = DoorTarget(*fork);
        seen = fork;
    } else {
        std::optional<Aim> gate;
        float ahead = 0.0f;
        if (MathGateController* nearest = NearestGate(engine, girl.z, ahead)) {
            DualGateWrapper* pair = PairOf(*nearest);
            const void* item = pair ? static_cast<const void*>(pair) : nearest;
            const bool wrong =
                !skill_.Flawless() && Judge(item, pair ? skill_.misreadPairs : skill_.badSingles).wrong;
            gate = Aim{GateTarget(*nearest, year, wrong), ahead, item};
        }
        const std::optional<Aim> man = NearestMan(engine, girl.z);
        if (man && (!gate || DetourFits(*man, *gate))) {
            target = man->x;
            seen = man->seen;
        } else if (gate) {
            target = gate->x;
            seen = gate->seen;
        }
    }
    if (!skill_.Flawless()) target = Answer(seen, target, girl.x, now);
    // Aims within the runner's own limits, so it never drags against the kerb.
    const RunnerPlayerController* runner = hub->runnerPlayerController.Get();
    if (runner) target = std::clamp(target, runner->m_LeftLimit, runner->m_RightLimit);
    Steer(girl.x, target, now);
}

float AutoPlayer::DoorTarget(const SplineRoadDecisionController& fork) {
    // The choice rule: the type it has played least, a tie settled by its own seeded draw.
    if (!doorChosen_) {
        const int left = timesPlayed_[static_cast<size_t>(fork.leftGirlType)];
        const int right = timesPlayed_[static_cast<size_t>(fork.rightGirlType)];
        const bool takeLeft = left != right ? left < right : rng_() % 2 == 0;
        door_ = takeLeft ? fork.leftGirlType : fork.rightGirlType;
        doorChosen_ = true;
        ++timesPlayed_[static_cast<size_t>(door_)];
    }
    if (door_ == fork.leftGirlType) return DoorX(fork.leftDoorDictionary, door_, -1.3f);
    return DoorX(fork.rightDoorDictionary, door_, 1.3f);
}

const AutoPlayer::Judgement& AutoPlayer::Judge(const void* seen, double wrongShare) {
    auto found = judged_.find(seen);
    if (found != judged_.end()) return found->second;
    // Always the same three draws, so one choice never shifts the draws of the next.
    Judgement judgement;
    judgement.wrong = Unit() < wrongShare;
    judgement.aimOff = skill_.aimNoise * static_cast<float>(2.0 * Unit() - 1.0);
    judgement.reaction = skill_.reactionSeconds * (0.5 + Unit());
    return judged_.emplace(seen, judgement).first->second;
}

float AutoPlayer::Answer(const void* seen, float target, float girlX, double now) {
    if (!answering_) {
        answering_ = true;
        heldTarget_ = girlX;
    }
    if (!seen) return heldTarget_ = target;  // nothing ahead: it holds its line
    if (seen != answered_) {
        answered_ = seen;
        seenAt_ = now;
    }
    const Judgement& judgement = Judge(seen, 0.0);
    if (now - seenAt_ >= judgement.reaction) heldTarget_ = target + judgement.aimOff;
    return heldTarget_;
}

double AutoPlayer::Unit() {
    return static_cast<double>(errorRng_()) / 4294967296.0;
}

void AutoPlayer::PlayMenus(Engine& engine) {
    const double now = engine.time().unscaledSeconds();
    // A new run starts unseen: its objects may even reuse the addresses of this run's.
    judged_.clear();
    answering_ = false;
    answered_ = nullptr;
    if (pointer_ == Pointer::Down) {
        Release(now);
        return;
    }
    if (now < nextTapTime_) return;
    if (TapButtonNamed(engine, now)) return;
    PlayerManager* hub = Hub();
    if (!hub || hub->levelStarted()) return;
    // The press that starts the run stays down: it becomes the drag that steers.
    if (const std::optional<Vector2> ground = OpenGround(engine)) {
        Press(*ground, now);
        nextTapTime_ = now + kTapPause;
    }
}

bool AutoPlayer::TapButtonNamed(Engine& engine, double now) {
    std::optional<Vector2> point;
    if (preferVideoClaims_) point = FindButton(engine, kVideoClaims);
    if (!point) point = FindButton(engine, kPlainButtons);
    PlayerManager* hub = Hub();
    if (!point && upgradeTries_ > 0 && hub && !hub->levelStarted()) {
        // The cheaper upgrade is not interactable when it cannot be afforded: then none this level.
        // While something still covers it (the curtain of the level change), it waits a little.
        Button* cheaper = ShownButton(engine, UpgradesCheaperFirst().front());
        point = cheaper ? TappablePoint(engine, *cheaper) : std::nullopt;
        upgradeTries_ = cheaper && !point ? upgradeTries_ - 1 : 0;
        if (cheaper && !point) {
            nextTapTime_ = now + kTapPause / 2.0;
            return true;
        }
    }
    if (!point) return false;
    Press(*point, now);  // released on the next frame, which clicks it
    nextTapTime_ = now + kTapPause;
    return true;
}

void AutoPlayer::Steer(float girlX, float targetX, double now) {
    // The runner moves her this many world units per screen width of drag.
    const float pixelsPerUnit =
        static_cast<float>(Screen::width()) / RunnerPlayerController::m_HorizontalMovementConstant;
    const float drag =
        std::clamp((targetX - girlX) * pixelsPerUnit * kSteerGain, -kMaxDragPixels, kMaxDragPixels);
    if (std::abs(drag) < 0.5f) return;
    const float x = position_.x + drag;
    // Near the screen's edge the finger lifts; the next frame presses again mid-screen.
    if (x < kEdgeMargin || x > Screen::width() - kEdgeMargin) {
        Release(now);
        return;
    }
    MoveTo({x, position_.y}, now);
}

void AutoPlayer::Press(const Vector2& at, double now) {
    position_ = at;
    pointer_ = Pointer::Down;
    input_.Push({now, ScriptedEvent::Type::Down, at, KeyCode::None});
}

void AutoPlayer::Release(double now) {
    pointer_ = Pointer::Up;
    input_.Push({now, ScriptedEvent::Type::Up, position_, KeyCode::None});
}

void AutoPlayer::MoveTo(const Vector2& at, double now) {
    position_ = at;
    input_.Push({now, ScriptedEvent::Type::Move, at, KeyCode::None});
}

}  // namespace pelmora
