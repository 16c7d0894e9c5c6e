// Clothing packs: steps, unlocking, remote step counts and order, the save order, the random offer.
#include "content/GameTestScene.h"
#include "flow/EventManager.h"
#include "flow/PlayerData.h"
#include "platform/core/LogCapture.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pelmora {
namespace {

// Starts the game to its menu and drives the clothing packs through steps, remote settings and
// claims. ProgressionManager holds the packs in play order; steps unlock a pack, and a claim
// through PackAvailabilityController marks it available and is remembered in PlayerPrefs. Remote
// values and save files take effect during StartToMenu, so a test prepares them first and reads
// the singletons afterwards. Packs returns the live container, so changes made through it reach
// the manager itself.
std::vector<std::string> Names(const ProgessObjectsContainer& container) {
    std::vector<std::string> names;
    for (const auto& pack : container.progressObjects) names.push_back(pack->progressName);
    return names;
}

// A reference, not a copy, reached through the manager's instance: call it after StartToMenu.
ProgessObjectsContainer& Packs() {
    return ProgressionManager::Instance->girlTypePackContainer;
}

TEST(Progression, TheSixPacksComeInTheirAuthoredOrderAllLocked) {
    GameTestScene scene;
    scene.StartToMenu();
    EXPECT_EQ(Names(Packs()),
              (std::vector<std::string>{"Witch", "Singer", "Bride", "SuperHero", "Baddie", "HighFashion"}));
    EXPECT_EQ(Packs().GetLockedProgressCount(), 6);
    // Despite its name this gives the first pack in order that is still locked, the one that
    // advances next; it is null once none is left.
    EXPECT_EQ(Packs().GetLastProgressObject()->progressName, "Witch");
    EXPECT_EQ(Packs().GetLastUnlocked(), nullptr);
}

TEST(Progression, ThreeStepsGiveAThirdAtATimeAndTheThirdUnlocks) {
    GameTestScene scene;
    scene.StartToMenu();
    ProgressObject& witch = *Packs().GetLastProgressObject();
    std::vector<int> percents;
    for (int i = 0; i < 3; ++i) {
        witch.IncreaseProgression();
        // The cast cuts the fraction off, so one of three steps gives 33 and two give 66.
        percents.push_back(static_cast<int>(witch.GetProgression() * 100.0f));
    }
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
    EXPECT_TRUE(witch.unlocked);
    EXPECT_TRUE(witch.IsUnclaimed());
    // A step past the maximum is ignored, so the stored count stays at 3.
    witch.IncreaseProgression();
    EXPECT_EQ(witch.persistentData.currentProgression, 3);
    EXPECT_EQ(Packs().GetLastProgressObject()->progressName, "Singer");
    EXPECT_EQ(Packs().GetLastUnlocked(), &witch);
    EXPECT_EQ(Packs().GetUnclaimedObjectCount(), 1);
}

TEST(Progression, RemoteStepCountsApplyAZeroCountIsUnlockedAtLoadAndANegativeOneIsRefused) {
    GameTestScene scene;
    std::vector<uint8_t> bytes;
    EncodePlayerData({0, 3, {{0, 0}, {2, 0}, {1, 0}}}, bytes);
    std::ofstream(scene.folder / "save2.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LogCapture logs;
    scene.StartToMenu({{"PackProgressionUnlockValues",
                        R"({"progression": [{"name": "Witch", "value": -3}, {"name": "Singer", "value": 2},
                                            {"name": "Singer", "value": 9}, {"name": "Bride", "value": 0}]})"}});
    EXPECT_EQ(Packs().progressObjects[0]->maxProgression, 3);  // -3 refused: the configured count stays
    EXPECT_EQ(Packs().progressObjects[1]->maxProgression, 2);  // the first entry of the name counts
    EXPECT_EQ(Packs().progressObjects[2]->maxProgression, 0);  // nothing to win: unlocked at load
    EXPECT_EQ(Packs().progressObjects[3]->maxProgression, 5);  // no entry: the configured count stays
    EXPECT_FALSE(Packs().progressObjects[0]->unlocked);
    EXPECT_TRUE(Packs().progressObjects[1]->unlocked);  // its stored steps already reach the new count
    EXPECT_TRUE(Packs().progressObjects[2]->unlocked);
    EXPECT_EQ(Packs().GetLastProgressObject(), Packs().progressObjects[0].get());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "the steps of Witch is -3"));
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "the steps of Bride"));
}

// Packs without a saved record (no player file, or one saved with fewer packs) are derived at load as well,
// so a type the settings store already owns is not offered again for a video.
TEST(Progression, PacksWithoutASavedRecordAreDerivedAtLoad) {
    for (const bool withSave : {false, true}) {
        GameTestScene scene;
        if (withSave) {
            std::vector<uint8_t> bytes;
            EncodePlayerData({0, 3, {{0, 0}, {1, 0}}}, bytes);  // Witch and Singer only
            std::ofstream(scene.folder / "save2.dat", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        KeyValueStore::SetInt("Bride", 1);  // claimed, as the settings store of an earlier install says
        scene.StartToMenu();
        const ProgressObject& bride = *Packs().progressObjects[2];
        EXPECT_EQ(bride.persistentData.packageAvailable, 1) << "save " << withSave;
        EXPECT_TRUE(bride.unlocked) << "save " << withSave;
        EXPECT_FALSE(bride.IsUnclaimed()) << "save " << withSave;
        EXPECT_EQ(Packs().GetLastProgressObject(), Packs().progressObjects[0].get()) << "save " << withSave;
        EXPECT_EQ(Packs().GetLockedProgressCount(), 5) << "save " << withSave;
    }
}

TEST(Progression, WithEveryPackUnlockedNoPackAdvances) {
    GameTestScene scene;
    scene.StartToMenu();
    for (const auto& pack : Packs().progressObjects)
        for (int i = 0; i < pack->maxProgression; ++i) pack->IncreaseProgression();
    EXPECT_EQ(Packs().GetLastProgressObject(), nullptr);
    EXPECT_EQ(Packs().GetUnlockedProgressCount(), 6);
    // The last unlocked pack goes by place in the container, not by the time of unlocking.
    EXPECT_EQ(Packs().GetLastUnlocked()->progressName, "HighFashion");
}

TEST(Progression, ARemoteOrderPutsUnlistedPacksFirstAndTheSaveOrderStaysAuthored) {
    GameTestScene scene;
    scene.StartToMenu({{"TransformationOrder", R"({"transformations": ["Bride", "Witch"]})"}});
    // The four packs missing from the remote list keep their authored order among themselves,
    // followed by the listed ones in the order given.
    EXPECT_EQ(Names(Packs()),
              (std::vector<std::string>{"Singer", "SuperHero", "Baddie", "HighFashion", "Bride", "Witch"}));
    // Saved records are matched to packs by position and carry no names, so writing them in a
    // remote order would give packs each other's progress.
    const ProgessObjectsContainer original = ProgressionManager::Instance->ReturnToOriginalOrder();
    EXPECT_EQ(Names(original),
              (std::vector<std::string>{"Witch", "Singer", "Bride", "SuperHero", "Baddie", "HighFashion"}));
    EXPECT_EQ(original.progressObjects[0].get(), Packs().progressObjects[5].get());  // the same pack objects
    EXPECT_EQ(Names(Packs())[0], "Singer");  // the manager's own order is unchanged
}

TEST(Progression, ARemoteOrderWithANameThatIsNoGirlTypeIsLoggedAndOrdersTheRest) {
    GameTestScene scene;
    // Capturing begins before the start because the remote order is read and checked during it.
    LogCapture logs;
    scene.StartToMenu({{"TransformationOrder", R"({"transformations": ["Bride", "Unicorn", "Witch"]})"}});
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "\"Unicorn\", which is no girl type"));
    EXPECT_EQ(Names(Packs()),
              (std::vector<std::string>{"Singer", "SuperHero", "Baddie", "HighFashion", "Bride", "Witch"}));
}

TEST(Progression, TheRandomOfferPicksAmongUnlockedUnclaimedPacks) {
    GameTestScene scene;
    scene.StartToMenu();
    EXPECT_EQ(Packs().GetRandomUnclaimedObject(), nullptr);
    ProgressObject& bride = *Packs().progressObjects[2];
    // Setting the steps directly unlocks nothing by itself; CheckUnlocked compares them with the
    // configured four and sets the flag.
    bride.persistentData.currentProgression = 4;
    bride.CheckUnlocked();
    // With one candidate the draw has a single possible result; repeating it would expose a draw
    // that strays to locked packs.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Packs().GetRandomUnclaimedObject(), &bride);
    PackAvailabilityController::Instance->SetPackAvailability(GirlType::Bride, true);
    // A claim leaves the pack unlocked but takes it out of the offer, so the draw is empty again.
    EXPECT_EQ(bride.persistentData.packageAvailable, 1);
    EXPECT_TRUE(bride.unlocked);
    EXPECT_EQ(Packs().GetRandomUnclaimedObject(), nullptr);
    EXPECT_EQ(Packs().GetUnclaimedObjectCount(), 0);
    ProgressionManager::Instance->RewardProgressionType(GirlType::Princess);  // no pack: nothing changes
}

TEST(Progression, PackPicturesAreFoundByNameOrAreAbsent) {
    GameTestScene scene;
    scene.StartToMenu();
    ProgressObject missing;
    missing.progressName = "NoSuchPack";
    // A name without pictures gives an empty result, so callers must test it before use.
    EXPECT_FALSE(missing.GetMainSprite());
    EXPECT_FALSE(missing.GetOutlineSprite());
}

TEST(PackAvailability, AFreshInstallHasPrincessAndWarriorOnly) {
    GameTestScene scene;
    scene.StartToMenu();
    const PackAvailabilityController& p = *PackAvailabilityController::Instance;
    EXPECT_EQ(p.GetUnlockedGirls(), (std::vector<GirlType>{GirlType::Princess, GirlType::Warrior}));
    // Six packs can be claimed; Princess and Warrior need no claim, which makes eight types in
    // all.
    EXPECT_EQ(p.GetLockedGirls().size(), 6u);
    EXPECT_EQ(p.UnlockedGirlCount(), 2);
    EXPECT_EQ(p.LastUnlockedPack(), GirlType::Princess);
    EXPECT_FALSE(p.IsPackRecentlyUnlocked());
}

TEST(PackAvailability, AClaimStaysRecentForTheConfiguredNumberOfLevelStarts) {
    GameTestScene scene;
    scene.StartToMenu();
    PackAvailabilityController& p = *PackAvailabilityController::Instance;
    p.SetPackAvailability(GirlType::Bride, true);
    std::vector<bool> recent;
    for (int i = 0; i < 4; ++i) {
        EventManager::Instance->OnLevelStart.Raise(1);
        recent.push_back(p.IsPackRecentlyUnlocked());
    }
    // The claim stays recent through three level starts and the fourth ends it, putting the
    // counter back to 0. The type itself is still remembered as the last one.
    EXPECT_EQ(recent, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(p.LastUnlockedPack(), GirlType::Bride);
    EXPECT_EQ(p.LastUnlockedPackTime(), 0);
}

TEST(PackAvailability, ClaimsListInEnumerationOrderAndTheCounterCyclesWithoutClaims) {
    GameTestScene scene;
    scene.StartToMenu({{"RecentlyUnlockedPackType", 2}});
    PackAvailabilityController& p = *PackAvailabilityController::Instance;
    EXPECT_EQ(p.max_last_unlocked_time, 2);
    std::vector<int> counter;
    for (int i = 0; i < 3; ++i) {
        EventManager::Instance->OnLevelStart.Raise(1);
        counter.push_back(p.LastUnlockedPackTime());
    }
    EXPECT_EQ(counter, (std::vector<int>{1, 0, 1}));
    p.SetPackAvailability(GirlType::Singer, true);
    p.SetPackAvailability(GirlType::Witch, true);
    EXPECT_EQ(p.GetUnlockedGirls(), (std::vector<GirlType>{GirlType::Princess, GirlType::Warrior,
                                                           GirlType::Witch, GirlType::Singer}));
    EXPECT_EQ(KeyValueStore::GetString("LastUnlocked"), "Witch");
    EXPECT_EQ(KeyValueStore::GetInt("Singer"), 1);
}

TEST(PackAvailability, AStoredNameThatIsNoGirlTypeIsLoggedAndReadsAsPrincess) {
    GameTestScene scene;
    scene.StartToMenu();
    KeyValueStore::SetString("LastUnlocked", "Mermaid");
    LogCapture logs;
    EXPECT_EQ(PackAvailabilityController::Instance->LastUnlockedPack(), GirlType::Princess);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Mermaid"));
}

}  // namespace
}  // namespace pelmora
