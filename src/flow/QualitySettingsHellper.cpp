/*
 * Picks the graphics quality once at start, then turns vertical sync off and sets the target frame
 * rate whether or not quality was lowered. Without a remote config instance the downgrade applies.
 */
#include "flow/QualitySettingsHellper.h"

#include "platform/core/SystemInfo.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"
#include "services/RemoteConfigManager.h"

namespace pelmora {

void QualitySettingsHellper::Start() {
    shouldDowngradeGraphics = RemoteConfigManager::Instance
                                  ? RemoteConfigManager::Instance->GetLowerEndDeviceGraphicDowngrade()
                                  : true;
    if (shouldDowngradeGraphics) {
        // 3500 megabytes gives level 1, 3499 gives level 0.
        const int level = SystemInfo::systemMemorySize() >= kMidRangeMemoryMegabytes ? 1 : 0;
        QualitySettings::SetQualityLevel(level, true);
    }
    QualitySettings::SetVSyncCount(0);
    Time::SetTargetFrameRate(targetFrameRate);
}

}  // namespace pelmora
