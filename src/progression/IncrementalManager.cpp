// The two upgrades bought between runs: levels, tables and purchases.
#include "progression/IncrementalManager.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "flow/SaveSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/ValueRange.h"
#include "platform/math/ScalarMath.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/Resources.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace pelmora {
namespace {

// The entry at index, capped at both ends of the table; 0 for an empty table (refused at load).
int Lookup(const std::vector<int>& table, std::int64_t index) {
    // The clamp below needs at least one entry; with none, its upper bound would be -1, less than
    // its lower bound of 0.
    if (table.empty()) return 0;
    const std::int64_t last = static_cast<std::int64_t>(table.size()) - 1;
    // In a table of 5 entries, index 7 reads entry 4 and index -2 reads entry 0.
    return table[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))];
}

// Entries stay within these: a negative price pays the player, a negative year or income makes no sense.
constexpr ValueRange<int> kEntryRange{0, std::numeric_limits<int>::max()};
// Upgrade levels a player reaches stay far below this; a stored level outside it is damage.
constexpr ValueRange<int> kUpgradeLevelRange{0, 1000000};

bool EntriesInRange(const std::vector<int>& table, std::string_view source, const char* field) {
    const auto bad = std::find_if(table.begin(), table.end(), [](int v) { return !kEntryRange.Contains(v); });
    if (bad == table.end()) return true;
    Debug::LogError(std::string(source) + ": " + field + " holds " + std::to_string(*bad) +
                    ", below 0; the table is not used");
    return false;
}

// A table without entries would make its queries meaningless, and one with a negative entry would
// pay for upgrades, so such a record is not used.
bool IsUsable(const IncrementalPrices& prices, std::string_view source) {
    if (prices.yearStart.empty() || prices.dudeIncome.empty() || prices.price.empty()) {
        Debug::LogError(std::string(source) +
                        ": yearStart, dudeIncome and price each need at least one entry");
        return false;
    }
    return EntriesInRange(prices.yearStart, source, "yearStart") &&
           EntriesInRange(prices.dudeIncome, source, "dudeIncome") &&
           EntriesInRange(prices.price, source, "price");
}

}  // namespace

void IncrementalManager::Awake() {
    if (!ClaimInstance()) return;
    if (auto stored = SaveSystem::LoadIncrementalPlayerData()) {
        const std::string file = PersistentFiles::PathOf(SaveSystem::incrementalFileName).string();
        incrementalPlayerData.yearStartLevel =
            kUpgradeLevelRange.Or(stored->yearStartLevel, 0, file + ": yearStartLevel");
        incrementalPlayerData.dudeIncomeLevel =
            kUpgradeLevelRange.Or(stored->dudeIncomeLevel, 0, file + ": dudeIncomeLevel");
    }
}

void IncrementalManager::Start() {
    // subscribed_ is set only when the subscription was really made, which tells OnDestroy whether
    // there is one to remove.
    if (EventManager::Instance) {
        EventManager::Instance->OnLevelAdvance.Subscribe(this, &IncrementalManager::LevelLoadCallback);
        subscribed_ = true;
    }
    // The tables must be in place before the next line, which takes its length from them. Until
    // then they are empty and the price, year and income queries return 0.
    incrementalPrices = GetIncrementalPrices();
    maxIncrementalLevel = static_cast<int>(incrementalPrices.yearStart.size());
}

void IncrementalManager::OnDestroy() {
    // The event manager can be gone before this object at shutdown, so its instance is tested
    // again here.
    if (subscribed_ && EventManager::Instance) {
        EventManager::Instance->OnLevelAdvance.Unsubscribe(this, &IncrementalManager::LevelLoadCallback);
    }
    Singleton::OnDestroy();
}

int IncrementalManager::GetYearStartPrice() const {
    // The price is indexed by the level being bought, not the current one: at level 0 it is
    // price[1]. With 5 prices, level 4 asks for index 5 and gets price[4] again. Widening to 64
    // bits before adding 1 keeps the largest int level from overflowing.
    return Lookup(incrementalPrices.price, std::int64_t{incrementalPlayerData.yearStartLevel} + 1);
}

int IncrementalManager::GetIncomePrice() const {
    // Both upgrades read the same price table, each at its own level, so equal levels cost the
    // same.
    return Lookup(incrementalPrices.price, std::int64_t{incrementalPlayerData.dudeIncomeLevel} + 1);
}

int IncrementalManager::GetStartYear() const {
    // Uses the current level without the added 1 of the price queries: level 0 reads yearStart[0].
    return Lookup(incrementalPrices.yearStart, incrementalPlayerData.yearStartLevel);
}

int IncrementalManager::GetIncome() const {
    return Lookup(incrementalPrices.dudeIncome, incrementalPlayerData.dudeIncomeLevel);
}

void IncrementalManager::IncreaseStartYear(bool isRewarded) {
    incrementalPlayerData.yearStartLevel =
        ScalarMath::SaturatedInt(std::int64_t{incrementalPlayerData.yearStartLevel} + 1);
    lastIncrementalUpgrade = IncrementalType::Year;
    isLastYearUpgradeRewared = isRewarded;
    Announce(IncrementalType::Year, isRewarded, incrementalPlayerData.yearStartLevel);
}

void IncrementalManager::IncreaseDudeIncome(bool isRewarded) {
    incrementalPlayerData.dudeIncomeLevel =
        ScalarMath::SaturatedInt(std::int64_t{incrementalPlayerData.dudeIncomeLevel} + 1);
    lastIncrementalUpgrade = IncrementalType::Income;
    isLastDudeIncomeUpgradeRewarded = isRewarded;
    Announce(IncrementalType::Income, isRewarded, incrementalPlayerData.dudeIncomeLevel);
}

void IncrementalManager::Announce(IncrementalType type, bool isRewarded, int newLevel) {
    if (EventManager::Instance) EventManager::Instance->OnIncrementalPurchase.Raise(type);
    if (isRewarded && Orvane_Manager::Instance)
        Orvane_Manager::Instance->IncrementalRewardedWatched(type, newLevel);
    SaveIncrementalPlayerData();
    // The player record holds the coins the upgrade cost: saved together, a game killed afterwards
    // never keeps the upgrade with its price unpaid. The upgrade goes first, so a kill between the two
    // writes errs on the player's side.
    if (GameManager::Instance) GameManager::Instance->SavePlayer();
}

void IncrementalManager::SaveIncrementalPlayerData() {
    SaveSystem::SaveIncrementalData(incrementalPlayerData);
}

std::optional<IncrementalPrices> IncrementalManager::GetIncrementalPricesFromRemoteConfig() {
    const std::optional<std::string> text =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetIncrementalPrices() : std::nullopt;
    if (!text) return std::nullopt;
    std::optional<IncrementalPrices> prices =
        JsonRecords::Parse<IncrementalPrices>(*text, RemoteConfigKeys::INCREMENTALS);
    if (prices && !IsUsable(*prices, RemoteConfigKeys::INCREMENTALS)) prices.reset();
    if (!prices && !text->empty())
        Debug::LogWarning("Remote \"Incrementals\" is unusable; using the shipped upgrade table");
    return prices;
}

IncrementalPrices IncrementalManager::RemoteConfigFallBack() {
    const std::optional<std::string> text = Resources::LoadText(kPricesResource);
    std::optional<IncrementalPrices> prices;
    if (text) prices = JsonRecords::Parse<IncrementalPrices>(*text, kPricesResource);
    if (prices && IsUsable(*prices, kPricesResource)) return *prices;
    Debug::LogError("No usable upgrade table: ship data/incrementalPrices.json; upgrades show 0 until then");
    return IncrementalPrices{};
}

IncrementalPrices IncrementalManager::GetIncrementalPrices() {
    if (auto remote = GetIncrementalPricesFromRemoteConfig()) return *remote;
    return RemoteConfigFallBack();
}

void IncrementalManager::LevelLoadCallback() {
    // The two rewarded flags keep their values; only the latest type is reset.
    lastIncrementalUpgrade = IncrementalType::Default;
}

void IncrementalManager::OnApplicationFocus(bool hasFocus) {
    // Saving on lost focus and on pause matters because a mobile system may end a background app
    // without a quit callback.
    if (!hasFocus) SaveIncrementalPlayerData();
}

void IncrementalManager::OnApplicationPause(bool paused) {
    if (paused) SaveIncrementalPlayerData();
}

void IncrementalManager::OnApplicationQuit() {
    SaveIncrementalPlayerData();
}

}  // namespace pelmora
