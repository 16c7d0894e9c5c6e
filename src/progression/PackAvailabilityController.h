// Which girl types the player may use, and the most recently claimed pack, kept in the settings store.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Singleton.h"

#include <vector>

namespace pelmora {

/// Persistent. Every write goes to the settings store and is saved at once.
class PackAvailabilityController : public Singleton<PackAvailabilityController> {
  public:
    static constexpr const char* LAST_UNLOCKED = "LastUnlocked";
    static constexpr const char* IS_PACK_RECENTLY_UNLOCKED = "IsPackRecentlyUnlocked";
    static constexpr const char* LAST_UNLOCKED_PACK_TIME = "LastUnlockedPackTime";

    /// Level starts a claim stays recent ("RecentlyUnlockedPackType", read at creation).
    int max_last_unlocked_time = 4;

    /// Princess and Warrior always; any other type once its pack is claimed.
    bool GetPackAvaliability(GirlType girlType) const;
    /// Stores the type's availability; true also marks the claim recent and the pack claimed.
    void SetPackAvailability(GirlType girlType, bool availability);
    /// A claim the player file holds: stored as available when the store has no value for the type (a
    /// store replaced after damage, or cleared); a value the store holds is left as it is.
    void RestoreSavedClaim(GirlType girlType);
    /// Available types in ascending order.
    std::vector<GirlType> GetUnlockedGirls() const;
    std::vector<GirlType> GetLockedGirls() const;
    int UnlockedGirlCount() const;

    bool IsPackRecentlyUnlocked() const;
    void SetIsPackRecentlyUnlocked(bool value);
    int LastUnlockedPackTime() const;
    void SetLastUnlockedPackTime(int value);
    /// The last type passed to SetPackAvailability (Princess when none); an unknown stored name is logged
    /// and reads as Princess.
    GirlType LastUnlockedPack() const;
    void SetLastUnlockedPack(GirlType value);

    /// Handler of the level start: counts level starts since the last claim, cycling at the maximum.
    void LevelStartCallback(int level);

  protected:
    void Awake() override;
};

}  // namespace pelmora
