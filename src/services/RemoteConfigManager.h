// The single gateway to the remotely tuned settings: one getter per key, each with its default.
#pragma once

#include "platform/core/Singleton.h"

#include <optional>
#include <string>

namespace pelmora {

/// Persistent. Caches nothing: every getter asks the remote settings service again. JSON-text settings
/// come back as text (nothing when absent) for the consumer to parse and fall back from.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    const float m_DefaultInterstitialFrequency = 60.0f;
    const int m_DefaultInterstitialShowStartLevel = 2;
    const int m_DefaultReviewLevel = 2;
    const int m_DefaultYearDecreasePerSecond = 437;
    static constexpr float kDefaultGameEndMoveSpeed = 7.0f;

    std::optional<std::string> GetLevels() const;
    float GetInterstitialFrequency() const;
    int GetInterstitilShowStartLevel() const;
    int GetReviewShowLevel() const;
    int GetYearDecreasePerSecond() const;
    int GetGateChangePeriod() const;
    std::optional<std::string> GetPackageProgressionValues() const;
    int GetRecentlyUnlockedPackChangeLevel() const;
    std::optional<std::string> GetIncrementalPrices() const;
    int GetUnclaimedProgressionAskPeriod() const;
    std::optional<std::string> GetTransformationValues() const;
    std::optional<std::string> GetTransformationOrder() const;
    bool GetShowMultiplierMiniGame() const;
    int GetInterstitialPosition() const;
    float GetGameEndMoveSpeed() const;
    bool GetLowerEndDeviceGraphicDowngrade() const;
    int GetRepeatingLevelStart() const;
};

}  // namespace pelmora
