// Builds the current level when the game scene is created: picks its record and places every object twice.
#include "levels/LevelManager.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "gameend/GameEndManager.h"
#include "levels/LevelDataCache.h"
#include "levels/LevelLimits.h"
#include "levels/LevelRecordNames.h"
#include "levels/LevelRecordValidator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/math/Quat.h"
#include "powers/KissableDudeController.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <memory>

namespace pelmora {
namespace {

// Without the remote settings manager (a bare test scene) the built-in default applies.
constexpr int kDefaultRepeatingLevelsStart = 4;

// Fills every unreadable built-in slot with the nearest readable record before it (or, for leading
// slots, the first readable one), so level numbers keep pointing at the same records. Readable records
// move into the list; only the stand-ins are copies.
std::vector<LevelData> FillGaps(std::vector<std::optional<LevelData>>& slots) {
    const auto first =
        std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); });
    std::vector<LevelData> out;
    if (first == slots.end()) return out;
    out.reserve(slots.size());  // keeps `previous` valid while the list grows
    const LevelData* previous = &**first;
    for (auto& slot : slots) {
        if (slot) {
            out.push_back(std::move(*slot));
            previous = &out.back();
        } else {
            out.push_back(*previous);
        }
    }
    return out;
}

// The record's zone count, at most the limit (a road of 100,000 zones takes minutes to build).
int ZoneCount(const LevelObjectData& record) {
    if (record.gameEndMultiplierCount <= LevelLimits::kMaxGameEndZones) return record.gameEndMultiplierCount;
    Debug::LogError("Game-end gameEndMultiplierCount " + std::to_string(record.gameEndMultiplierCount) +
                    " is over the most of " + std::to_string(LevelLimits::kMaxGameEndZones) +
                    "; building that many zones");
    return LevelLimits::kMaxGameEndZones;
}

// Step 8 of placing a copy: a gate pair, a single gate or the game end takes its numbers.
void ConfigurePlacedComponent(GameObject& copy, const LevelObjectData& record) {
    if (auto* pair = copy.GetComponent<DualGateWrapper>()) {
        pair->leftGateData = std::make_shared<MathGateData>(record.LeftGate());
        pair->rightGateData = std::make_shared<MathGateData>(record.RightGate());
        pair->Setup();
    } else if (auto* gate = copy.GetComponent<MathGateController>()) {
        gate->mathGateData = std::make_shared<MathGateData>(record.LeftGate());
        gate->UpdateVisually();
    } else if (auto* road = copy.GetComponent<GameEndManager>()) {
        road->expectedOutcome = record.integerData;
        if (record.gameEndMultiplierCount != 0) road->gameEndMultiplierCount = ZoneCount(record);
        road->Setup();
    }
}

}  // namespace

// The order matters: ClearLevelArtifacts dereferences m_LevelParent and SelectLevelIndex takes
// repeatingLevelStartPoint, so both are set before LoadLevel runs. Without a game manager, level 1
// is built.
void LevelManager::Awake() {
    m_LevelParent = &transform();
    repeatingLevelStartPoint = RemoteConfigManager::Instance
                                   ? RemoteConfigManager::Instance->GetRepeatingLevelStart()
                                   : kDefaultRepeatingLevelsStart;
    LoadLevel(GameManager::Instance ? GameManager::Instance->level : 1);
}

// Without an event manager nothing is subscribed and subscribed_ stays false, so OnDestroy has
// nothing to undo.
void LevelManager::Start() {
    if (!EventManager::Instance) return;
    EventManager::Instance->OnLevelAdvance.Subscribe(this, &LevelManager::AdvanceLevel);
    subscribed_ = true;
}

void LevelManager::OnDestroy() {
    // The event manager may already be gone at teardown, so the instance is tested again rather
    // than assumed from subscribed_.
    if (subscribed_ && EventManager::Instance) {
        EventManager::Instance->OnLevelAdvance.Unsubscribe(this, &LevelManager::AdvanceLevel);
    }
}

int LevelManager::SelectLevelIndex(int level, int count, int originalMaxLevel, int repeatingStart) {
    if (count <= 0) return -1;
    int index = 0;
    // Level numbers count from 1 and indices from 0: with 30 records and originalMaxLevel 30,
    // level 1 gives 0 and level 30 gives 29. The remainder keeps its sign in C++, so level 0 gives
    // -1 here and 29 after the wrap at the end.
    if (level <= originalMaxLevel) {
        index = (level - 1) % count;
    } else {
        // A start equal to count would make tail 0 and the remainder below a division by zero;
        // falling back to 0 keeps tail at 1 or more.
        if (repeatingStart < 0 || repeatingStart >= count) {
            Debug::LogWarning("RepeatingLevelsStart " + std::to_string(repeatingStart) +
                              " is outside the level list of " + std::to_string(count) +
                              " records; the whole list repeats. Set it below the number of levels");
            repeatingStart = 0;
        }
        const int tail = count - repeatingStart;
        // With 30 records and a start of 4, tail is 26: level 31 gives 4 + 26 % 26 = 4, level 56
        // gives 4 + 51 % 26 = 29, and level 57 is back at 4.
        index = repeatingStart + (level - repeatingStart - 1) % tail;
    }
    // Only a level number below 1 can land here; wrap it into the list rather than index outside it.
    return index < 0 ? index + count : index;
}

void LevelManager::LoadLevel(int level) {
    // The list has to be read before an index is chosen, because a remote list also replaces
    // originalMaxLevel, which SelectLevelIndex takes.
    GetLevelsFromRemoteConfig();
    const auto& list = Levels.LevelBuilddataList;
    const int index =
        SelectLevelIndex(level, static_cast<int>(list.size()), originalMaxLevel, repeatingLevelStartPoint);
    ClearLevelArtifacts();
    if (index < 0) {
        Debug::LogError(
            "No level can be built: the remote list and every built-in level are unusable. "
            "Ship data/Levels/level0.json ... or fix \"Levels_1_3\"");
        return;
    }
    levelSource_ = LevelSource(index);
    // The objects are created before index is compared, so record 0 is built too; it just has no
    // other record to fall back to. The fallback below runs only when no record was placed, so it
    // never mixes two levels on the road.
    if (CreateLevelObjects(list[static_cast<std::size_t>(index)].gameObjects) > 0 || index == 0) return;
    // An empty road has no game end, so the run could never finish: play the first level instead.
    Debug::LogError(levelSource_ + " has no valid objects; playing the first level instead");
    levelSource_ = LevelSource(0);
    CreateLevelObjects(list.front().gameObjects);
}

// The index counts from 0, so the source logged for level number 1 ends in 0.
std::string LevelManager::LevelSource(int index) const {
    if (fromRemote_) return "\"Levels_1_3\" level " + std::to_string(index);
    return "Levels/level" + std::to_string(index);
}

// Four cases lead to the built-in levels: no settings manager, no text, text that does not parse,
// and a parsed list without levels. A usable remote list replaces the built-in one as a whole; the
// two are never merged.
void LevelManager::GetLevelsFromRemoteConfig() {
    Debug::LogDebug("Trying to get levels from remote config");
    const std::optional<std::string> text =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetLevels() : std::nullopt;
    // The qualified name is needed because the member Levels hides the type of the same name
    // inside this class.
    std::optional<pelmora::Levels> remote;
    if (text) remote = JsonRecords::Parse<pelmora::Levels>(*text, RemoteConfigKeys::LEVELS);
    if (remote && remote->LevelBuilddataList.empty()) {
        Debug::LogWarning("Remote \"Levels_1_3\" holds no levels; playing the built-in levels");
        remote.reset();
    }
    fromRemote_ = remote.has_value();
    if (remote) {
        Levels = std::move(*remote);
        // The length is taken from the member, since remote has just been moved from. Setting it
        // here lets every remote record play once before the tail starts to repeat.
        originalMaxLevel = static_cast<int>(Levels.LevelBuilddataList.size());
        Debug::LogDebug("Fetched levels from remote config");
        return;
    }
    Debug::LogError("Couldn't get levels from remote config");
    LoadBuiltInLevels();
}

void LevelManager::LoadBuiltInLevels() {
    // The old list is dropped first, so a count of 0 or less leaves an empty list and LoadLevel
    // reports that nothing can be built.
    Levels = pelmora::Levels{};
    if (originalMaxLevel <= 0) return;
    std::vector<std::optional<LevelData>> slots;
    slots.reserve(static_cast<std::size_t>(originalMaxLevel));
    // Every slot is loaded although one level is played, because FillGaps needs the neighbours of
    // an unreadable slot. The cache spares later scene loads the parsing.
    for (int n = 0; n < originalMaxLevel; ++n) {
        slots.push_back(GetLevelData(n));
        if (!slots.back()) {
            Debug::LogError("Built-in level " + std::to_string(n) + " is unusable; level " +
                            std::to_string(n + 1) + " plays the nearest readable level instead");
        }
    }
    Levels.LevelBuilddataList = FillGaps(slots);
}

std::optional<LevelData> LevelManager::GetLevelData(int n) {
    Debug::LogDebug("Trying to get level" + std::to_string(n));
    return LevelDataCache::Load("Levels/level" + std::to_string(n));
}

void LevelManager::ClearLevelArtifacts() {
    // Counting upwards works because destruction waits for the end of the frame: the children keep
    // their indices during the loop.
    for (int i = 0; i < m_LevelParent->childCount(); ++i)
        engine().Destroy(m_LevelParent->GetChild(i)->gameObject());
}

int LevelManager::CreateLevelObjects(const std::vector<LevelObjectData>& gameObjects) {
    const LevelRecordValidator validator(GODict);
    int placed = 0;
    int men = 0;
    const std::size_t records = std::min(gameObjects.size(), std::size_t{LevelLimits::kMaxRecords});
    if (records < gameObjects.size())
        Debug::LogError(levelSource_ + " holds " + std::to_string(gameObjects.size()) +
                        " records, over the most of " + std::to_string(LevelLimits::kMaxRecords) +
                        "; the rest are skipped");
    for (std::size_t i = 0; i < records; ++i) {
        const LevelObjectData& record = gameObjects[i];
        if (LevelObjectData::TemplateKey(record.objectName) == LevelRecordNames::kKissableDude &&
            ++men == LevelLimits::kMaxMen + 1) {
            Debug::LogError(levelSource_ + " places more than the most of " +
                            std::to_string(LevelLimits::kMaxMen) + " men; the rest are skipped");
        }
        if (men > LevelLimits::kMaxMen) continue;
        const LevelRecordValidator::Result check = validator.Check(record);
        if (check.verdict != LevelRecordValidator::Verdict::Valid) {
            const std::string line = levelSource_ + " gameObjects[" + std::to_string(i) + "] \"" +
                                     record.objectName + "\": " + check.problem + "; skipped";
            // Templates that a later subsystem adds are expected to be missing: no warning for them.
            if (check.verdict == LevelRecordValidator::Verdict::UnknownTemplate)
                Debug::LogDebug(line);
            else
                Debug::LogError(line);
            continue;
        }
        const std::string& templateName =
            GODict.find(LevelObjectData::TemplateKey(record.objectName))->second;
        if (leftDecisionGate) CreateObject(templateName, record, *leftDecisionGate);
        if (rightDecisionGate) CreateObject(templateName, record, *rightDecisionGate);
        ++placed;
    }
    return placed;
}

GameObject* LevelManager::CreateObject(const std::string& objectToCreate,
                                       const LevelObjectData& levelObjectData, Transform& decisionGate) {
    GameObject* copy = engine().templates().Instantiate(objectToCreate, Vector3(0.0f), Quat::Identity());
    if (!copy) return nullptr;
    Transform& t = copy->transform();
    // The record's position is relative to the anchor, so it is turned into a world position while
    // the copy is not yet under the anchor.
    t.SetPosition(decisionGate.TransformPoint(levelObjectData.Position()));
    t.SetLocalScale(levelObjectData.Scale());
    t.SetParent(&decisionGate, true);
    // The rotation is set as a local one after parenting, so the record's angles count from the
    // road's own direction.
    t.SetLocalRotation(levelObjectData.Rotation());
    if (auto* moving = copy->GetComponent<MovingGateController>()) moving->StartMovement();
    // The powers know each man by the number he is named with.
    if (copy->GetComponent<KissableDudeController>()) copy->SetName(std::to_string(kissableDudeCounter++));
    ConfigurePlacedComponent(*copy, levelObjectData);
    return copy;
}

void LevelManager::AdvanceLevel() {
    const std::string stored = KeyValueStore::GetString(REPEATING_LEVELS, "");
    if (stored.empty()) return;
    const std::size_t comma = stored.find(',');
    if (comma == std::string::npos) return;
    KeyValueStore::SetString(REPEATING_LEVELS, stored.substr(comma + 1));
}

}  // namespace pelmora
