// The five attacking powers through the running game: one man per attack clip, the weapons of each step,
// projectiles that land and go back to their pools, and the man's fate at the clip's end.
#include "powers/AttackPowerTestScene.h"

#include "flow/GameManager.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "powers/MicrophoneController.h"
#include "powers/StaffController.h"
#include "powers/WeaponController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

using Ids = std::vector<std::int32_t>;
using test::AttackPowerTestScene;

// Plays the attacking powers inside the full game scene and judges them by what happens to the
// men, the weapons, the pools and the coins. A test usually picks a girl type, shows the weapon of
// a step, puts a man ahead and then advances frames. The search takes a man and closes itself
// through canRaycast, the clip's fired event launches the weapon's effect, and the finished event
// settles the man and reopens the search. Many checks are therefore placed before, between or
// after those two events.
int Coins() {
    return GameManager::Instance->accumulatedCoin;
}

// A man who has been hit is recognised by his disabled collider. A test that enables the collider
// again also makes this answer false.
bool Hit(const KissableDudeController& man) {
    return !man.GetComponent<Collider>()->enabled();
}

// Has the man played a death clip? His `Die` rests outside the clips' numbers until then.
bool Died(const KissableDudeController& man) {
    // Zero counts as a death clip too, so the comparison has to include it.
    return man.GetComponent<Animator>()->GetInteger("Die") >= 0;
}

// Records the order in which the girl's clip raises the warrior's two events.
class EventLog : public Component {
  public:
    // Entries are appended across attacks and not cleared, so two attacks leave four entries in
    // the order they were raised.
    std::vector<std::string> events;
    void Fired() { events.push_back("fired"); }
    void Finished() { events.push_back("finished"); }
};

struct PowerCase {
    GirlType type;
    bool fallsInLove;  // the singer's men fall in love, the others' die
};

// Follows one man through a whole attack: taken in the first frame, untouched at half a second,
// settled by one second, and paid for after the remaining wait.
TEST(AttackPower, EachPowerAttacksTheFirstManAheadOnceAndSettlesHimAtTheClipsEnd) {
    const PowerCase cases[] = {
        {GirlType::Warrior, false},   {GirlType::Witch, false}, {GirlType::Singer, true},
        {GirlType::SuperHero, false}, {GirlType::Bride, false},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(std::string(GirlTypeName(c.type)));
        AttackPowerTestScene scene(c.type);
        scene.SetStep(0);
        KissableDudeController& man = scene.AddMan("7", 4.0f);
        scene.Step();
        // The man's object name "7" comes back as the number 7, so the names given to men here
        // must be numeric.
        EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{7});
        EXPECT_TRUE(Hit(man));
        // The search stays closed while the attack runs, which keeps a second man from being taken
        // during the same clip.
        EXPECT_FALSE(scene.power->canRaycast);
        scene.StepSeconds(0.5);  // the blow has started, the clip is not over
        EXPECT_FALSE(Died(man));
        EXPECT_FALSE(man.inLoveEyes->activeSelf());
        scene.StepSeconds(0.5);
        EXPECT_TRUE(scene.power->canRaycast);
        EXPECT_EQ(man.inLoveEyes->activeSelf(), c.fallsInLove);
        EXPECT_EQ(Died(man), !c.fallsInLove);
        scene.StepSeconds(1.5);
        // Three coins match the three money stacks a man carries by default in this scene.
        EXPECT_EQ(Coins(), 3);
        // Off and on again, and found again by the search: still never attacked twice.
        scene.power->SetEnabled(false);
        scene.Step();
        scene.power->SetEnabled(true);
        // With his collider on again the search can meet him once more. The unchanged id list and
        // coin count show that he is passed over.
        man.GetComponent<Collider>()->SetEnabled(true);
        scene.StepSeconds(2.0);
        EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{7});
        EXPECT_EQ(Coins(), 3);
    }
}

// The two men stand in line, so the second can only be taken once the first attack has ended and
// the search has reopened.
TEST(AttackPower, TheNextManWaitsForTheFinishedEventWhichComesAfterTheFiredOne) {
    AttackPowerTestScene scene(GirlType::Warrior);
    scene.SetStep(0);
    auto& log = scene.movee->AddComponent<EventLog>();
    scene.Events().WarriorAnimationProjectileFireEvent.Subscribe(&log, &EventLog::Fired);
    scene.Events().WarriorAnimationFinishEvent.Subscribe(&log, &EventLog::Finished);
    KissableDudeController& first = scene.AddMan("1", 3.0f);
    KissableDudeController& second = scene.AddMan("2", 5.0f);
    scene.Step();
    EXPECT_EQ(scene.power->shotObjectGUIDs, Ids{1});
    // Between the two events: the blow has fired but the first man is still alive and the second
    // has not been hit.
    scene.StepSeconds(0.6);
    EXPECT_FALSE(Hit(second));
    EXPECT_FALSE(Died(first));
    EXPECT_EQ(log.events, (std::vector<std::string>{"fired"}));
    // About 0.9 s in, the finished event has come. The first man is dead and the next has already
    // been taken within the same wait.
    scene.StepSeconds(0.3);
    EXPECT_TRUE(Died(first));
    EXPECT_EQ(scene.power->shotObjectGUIDs, (Ids{1, 2}));
    scene.StepSeconds(1.0);
    EXPECT_TRUE(Died(second));
    EXPECT_TRUE(scene.power->canRaycast);
    EXPECT_EQ(log.events, (std::vector<std::string>{"fired", "finished", "fired", "finished"}));
}

TEST(AttackPower, APowerSwitchedOffActsOnNoClipEventAndDropsItsAttack) {
    AttackPowerTestScene scene(GirlType::Warrior);
    scene.SetStep(0);
    KissableDudeController& man = scene.AddMan("3", 4.0f);
    scene.Step();
    // The witch hears the same weapon clips but is off: the warrior's man is not hers to settle.
    scene.hub->witchManager->currentKissableDude = Ref<KissableDudeController>(man);
    // Makes the witch look as if she were in the middle of an attack on this man, so a finished
    // event she acted on would kill him.
    scene.hub->witchManager->canRaycast = false;
    scene.power->SetEnabled(false);
    // Switching off clears the attack at once, without waiting for the clip, so the power is ready
    // to search when it is enabled again.
    EXPECT_TRUE(scene.power->canRaycast);
    scene.StepSeconds(1.0);
    EXPECT_FALSE(Died(man));
    scene.power->SetEnabled(true);
    // The dropped man is not taken up again; a new one is needed to show that the search and the
    // clip events work after the power returns.
    KissableDudeController& next = scene.AddMan("4", 5.0f);
    scene.StepSeconds(1.0);
    EXPECT_TRUE(Died(next));
}

TEST(AttackPower, AnAttackClipCutOffByATransformationStillSettlesTheManAndTheSearchResumes) {
    AttackPowerTestScene scene(GirlType::Warrior);
    scene.SetStep(0);
    KissableDudeController& first = scene.AddMan("1", 3.0f);
    KissableDudeController& second = scene.AddMan("2", 5.0f);
    // Long enough for the attack to begin and far too short for its finished event, so the event
    // cannot have settled the man yet.
    scene.StepSeconds(0.2);
    // A gate's transformation takes over her state machine before the blow's clip is over.
    scene.hub->OnTransform();
    scene.StepSeconds(2.0);
    EXPECT_TRUE(Died(first));
    // The second id proves that the search reopened although the first clip never reached its end.
    EXPECT_EQ(scene.power->shotObjectGUIDs, (Ids{1, 2}));
    scene.StepSeconds(2.0);
    EXPECT_TRUE(Died(second));
    EXPECT_TRUE(scene.power->canRaycast);
}

// Counts objects that carry the weapon component themselves, skipping empty references. An object
// counts once, and a group with several armed objects adds several.
template <class Weapon>
int CountArmed(const std::vector<ObjectList>& groups) {
    int armed = 0;
    for (const ObjectList& group : groups)
        for (const Ref<GameObject>& object : group.gameObjects)
            if (object && object->GetComponent<Weapon>()) ++armed;
    return armed;
}

// The warrior, the superhero and the bride share one weapon component, while the witch and the
// singer have their own kinds.
TEST(AttackPower, EveryAttackingTypeCarriesOneWeaponOfItsKindAtEachStep) {
    AttackPowerTestScene scene(GirlType::Warrior);
    const TransformationManager& look = *scene.hub->transformationManager;
    EXPECT_EQ(CountArmed<WeaponController>(look.warriorWeapons), 12);
    EXPECT_EQ(CountArmed<StaffController>(look.witchWeapons), 12);
    EXPECT_EQ(CountArmed<MicrophoneController>(look.singerWeapons), 12);
    EXPECT_EQ(CountArmed<WeaponController>(look.superHeroWeapons), 12);
    EXPECT_EQ(CountArmed<WeaponController>(look.brideWeapons), 12);
}

TEST(AttackPower, OnlyTheCurrentStepsWeaponShowsAndItsModelIsReadWhenFirstShown) {
    AttackPowerTestScene scene(GirlType::Warrior);
    const auto& groups = scene.hub->transformationManager->warriorWeapons;
    // Stops the test here if the groups are fewer, because index 11 is read on the next line.
    ASSERT_EQ(groups.size(), 12u);
    GameObject& heavyGun = *groups[11].gameObjects[0];
    scene.SetStep(0);
    // Taken while step 0 is showing, so it is the child count of a weapon that has not been shown
    // yet.
    const int unloaded = heavyGun.transform().childCount();
    for (int step = 0; step < 12; ++step) {
        scene.SetStep(step);
        for (int group = 0; group < 12; ++group)
            for (const Ref<GameObject>& weapon : groups[static_cast<size_t>(group)].gameObjects)
                EXPECT_EQ(weapon->activeSelf(), group == step) << "step " << step << ", group " << group;
        // This is the lookup that other tests here use to reach the weapon, so it must find the
        // current step's object and not a hidden one.
        const auto* found = scene.power->GetComponentInChildren<WeaponController>();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(&found->gameObject(), groups[static_cast<size_t>(step)].gameObjects[0].Get());
    }
    // Exactly one child more after the walk through the steps: the model was added when the last
    // step was shown.
    EXPECT_EQ(heavyGun.transform().childCount(), unloaded + 1);
}

// The flight time is in seconds; the two kinds name the pools that the shot and its impact effect
// are taken from.
struct FlightCase {
    GirlType type;
    int step;
    PooleableObject projectile;
    PooleableObject impact;
    float flightTime;
};

// Steps until the power's weapon has a projectile in flight; then counts the frames until it lands.
int FramesInFlight(AttackPowerTestScene& scene, const AttackWeapon& weapon) {
    // Both loops stop after 120 frames, so a weapon that never fires gives 0 and a shot that never
    // lands gives 120, and either fails the timing check instead of hanging.
    for (int i = 0; i < 120 && weapon.projectiles.empty(); ++i) scene.Step();
    int frames = 0;
    for (; frames < 120 && !weapon.projectiles.empty(); ++frames) scene.Step();
    return frames;
}

TEST(AttackPower, ProjectilesLandOnTheManAfterTheirFlightTimeAndGoBackToTheirPools) {
    const FlightCase cases[] = {
        {GirlType::Warrior, 4, PooleableObject::Arrow, PooleableObject::ArrowExplosion, 0.15f},
        {GirlType::Warrior, 10, PooleableObject::CannonBall, PooleableObject::BulletExplosionFire, 0.15f},
        {GirlType::Witch, 4, PooleableObject::FireMissile, PooleableObject::FireExplosion, 0.15f},
        // The song outlives the clip: the man is settled before it lands, and it lands all the same.
        {GirlType::Singer, 0, PooleableObject::SingerLvl1_Missile, PooleableObject::SingerLvl1_Explosion,
         0.6f},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(std::string(GirlTypeName(c.type)) + " step " + std::to_string(c.step));
        AttackPowerTestScene scene(c.type);
        scene.SetStep(c.step);
        KissableDudeController& man = scene.AddMan("9", 10.0f);
        const auto* weapon = scene.power->GetComponentInChildren<AttackWeapon>();
        ASSERT_NE(weapon, nullptr);
        const int frames = FramesInFlight(scene, *weapon);
        // At sixty frames a second 0.15 s is 9 frames and 0.6 s is 36. The tolerance of 2.5 frames
        // accepts 7 to 11 and 34 to 38, which absorbs the frames on which the launch and landing
        // are noticed.
        EXPECT_NEAR(frames * test::kFrame, c.flightTime, 2.5 * test::kFrame);
        // Locked objects are the ones in use, so an empty list means the shot went back, while the
        // single locked impact below is the effect now playing.
        EXPECT_TRUE(scene.PoolOf(c.projectile).lockedObjects().empty());
        ASSERT_EQ(scene.PoolOf(c.impact).lockedObjects().size(), 1u);
        const Vector3 impact = scene.PoolOf(c.impact).lockedObjects()[0]->transform().position();
        // Her man has started crawling after her by now, so his head is a little further on.
        EXPECT_LT(glm::distance(impact, man.dudeHead->transform().position()), 0.5f);
    }
}

TEST(AttackPower, AWeaponPutAwayWithProjectilesInFlightLeavesNothingInTheScene) {
    for (GirlType type : {GirlType::Witch, GirlType::Warrior}) {
        SCOPED_TRACE(std::string(GirlTypeName(type)));
        AttackPowerTestScene scene(type);
        scene.SetStep(type == GirlType::Witch ? 0 : 4);
        // Twelve units away leaves the shot in the air when the weapon is put away.
        scene.AddMan("5", 12.0f);
        const auto* weapon = scene.power->GetComponentInChildren<AttackWeapon>();
        ASSERT_NE(weapon, nullptr);
        for (int i = 0; i < 120 && weapon->projectiles.empty(); ++i) scene.Step();
        ASSERT_EQ(weapon->projectiles.size(), 1u);
        const PooleableObject kind = weapon->projectilePrefab;
        // Kept before the type changes, because the weapon's own list is emptied and the shot
        // could no longer be reached through it.
        const Ref<GameObject> shot = weapon->projectiles[0].transform;
        scene.hub->ChangeGirlType(GirlType::Princess);  // her weapons are put away with the type
        EXPECT_TRUE(weapon->projectiles.empty());
        EXPECT_TRUE(scene.PoolOf(kind).lockedObjects().empty());
        // The shot must still exist and merely be inactive: it is returned to its pool for reuse,
        // not destroyed.
        ASSERT_TRUE(shot);
        EXPECT_FALSE(shot->activeInHierarchy());
    }
}

// The expected state at the fired event: whether the staff's trail is emitting and whether a
// projectile is in flight.
struct CastCase {
    AttackType type;
    bool trails;  // at the fired moment
    bool fires;
};

TEST(AttackPower, TheStaffsAttackTypeDecidesTheFiredMomentAndEveryAttackEndsWithItsHitEffects) {
    const CastCase cases[] = {
        {AttackType::Ranged, true, true},
        {AttackType::Melee, true, false},
        {AttackType::Melter, false, false},
        {AttackType::Aura, false, false},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AttackPowerTestScene scene(GirlType::Witch);
        scene.SetStep(0);
        auto& staff = *scene.power->GetComponentInChildren<StaffController>();
        // Set before a man is added, so the attack that follows uses this type from its start.
        staff.attackType = c.type;
        auto& log = scene.movee->AddComponent<EventLog>();
        scene.Events().WitchAnimationProjectileFireEvent.Subscribe(&log, &EventLog::Fired);
        KissableDudeController& man = scene.AddMan("3", 12.0f);
        // Stops in the frame that logs the fired event, so the trail and the projectile are read
        // at that moment and not after they have changed.
        for (int i = 0; i < 120 && log.events.empty(); ++i) scene.Step();
        EXPECT_EQ(staff.trailVfx[0]->emission.enabled, c.trails);
        EXPECT_EQ(staff.projectiles.empty(), !c.fires);
        // An open search marks the end of the attack; by then the man is dead, the hit effect
        // plays and the trail is off, whichever type was cast.
        for (int i = 0; i < 120 && !scene.power->canRaycast; ++i) scene.Step();
        EXPECT_TRUE(Died(man));
        EXPECT_TRUE(staff.hitVfx[0]->isPlaying());
        EXPECT_FALSE(staff.trailVfx[0]->emission.enabled);
    }
}

struct BadStep {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*spoil)(WarriorManager&);
    int step;
    const char* logged;
};

TEST(AttackPower, AStepLeftOutOfTheConfigurationIsLoggedOnceAndAttacksNoOne) {
    // The step has to fall on the damaged entry: cutting the lengths to 3 leaves indexes 0 to 2,
    // so step 5 has none, and cutting the triggers to 2 leaves step 7 without one.
    const BadStep cases[] = {
        {"short search lengths", [](WarriorManager& w) { w.raycastLengths.resize(3); }, 5,
         "raycastLengths has no entry"},
        {"zero search length", [](WarriorManager& w) { w.raycastLengths[0] = 0.0f; }, 0, "not above 0"},
        {"short triggers", [](WarriorManager& w) { w.animationParameters.resize(2); }, 7,
         "animationParameters has no entry"},
        {"short variant counts", [](WarriorManager& w) { w.randomCounts.clear(); }, 0,
         "randomCounts has no entry"},
    };
    for (const BadStep& c : cases) {
        SCOPED_TRACE(c.what);
        AttackPowerTestScene scene(GirlType::Warrior);
        c.spoil(*scene.hub->warriorManager);
        scene.SetStep(c.step);
        // Starts capturing after the step is set, so the lines counted are those logged while the
        // power searches.
        LogCapture logs;
        KissableDudeController& man = scene.AddMan("6", 4.0f);
        scene.StepSeconds(1.0);
        EXPECT_FALSE(Hit(man));
        EXPECT_TRUE(scene.power->canRaycast);
        int lines = 0;
        for (const LogLine& line : logs.Lines()) lines += line.message.find(c.logged) != std::string::npos;
        // The power runs for a full second of frames with a man in reach, so a message repeated
        // per frame would give far more than one line.
        EXPECT_EQ(lines, 1);
    }
}

TEST(AttackPower, AProjectileKindWithoutAPoolFiresNothingButTheManStillDiesAndPays) {
    AttackPowerTestScene scene(GirlType::Warrior);
    scene.SetStep(6);  // a pistol
    // Removes only this kind's pool, leaving the man's death and payment free of any missing part
    // except the projectile.
    ObjectPooler::Instance->m_PoolableObjectDictionary.erase(PooleableObject::PolyPowerBullet);
    LogCapture logs;
    KissableDudeController& man = scene.AddMan("8", 10.0f);
    scene.StepSeconds(1.0);
    const auto* weapon = scene.power->GetComponentInChildren<WeaponController>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->projectiles.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "PolyPowerBullet"));
    EXPECT_TRUE(Died(man));
    // The coins arrive some time after the death, hence the further wait before they are counted.
    scene.StepSeconds(1.5);
    EXPECT_EQ(Coins(), 3);
}

// Uses the level's own men and path, so it asks only for more than zero hits and coins instead of
// exact numbers.
TEST(AttackPower, ALevelOneRunAsAWarriorHitsMenAndEarnsTheirDollars) {
    GameTestScene scene;
    scene.StartToMenu();
    scene.Tap({270.0f, 480.0f});
    scene.StepSeconds(2.0);  // through the fork's door and onto a branch
    PlayerManager* hub = GameObject::FindWithTag(Tag::PLAYER)->GetComponentInParent<PlayerManager>();
    // The type is changed only after the run has begun, and the report must still name the warrior
    // ten seconds later.
    hub->ChangeGirlType(GirlType::Warrior);
    scene.StepSeconds(10.0);
    const nlohmann::json state = scene.report.Collect();
    EXPECT_EQ(state["girlType"], "Warrior");
    EXPECT_GT(state["menHit"].get<int>(), 0);
    EXPECT_GT(state["accumulatedCoin"].get<int>(), 0);
}

}  // namespace
}  // namespace pelmora
