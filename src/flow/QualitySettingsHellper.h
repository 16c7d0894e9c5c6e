// Lowers the graphics quality on devices with little memory (when remote settings allow) and fixes the
// frame rate.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

class QualitySettingsHellper : public Component {
  public:
    /// Megabytes of system memory from which a downgraded device still gets quality level 1.
    static constexpr int kMidRangeMemoryMegabytes = 3500;
    /// The remote "LowerEndDeviceGraphicDowngrade" as read at the first update.
    bool shouldDowngradeGraphics = true;
    /// The frame rate set at the first update (the command line's --fps may choose another).
    int targetFrameRate = 60;

  protected:
    void Start() override;
};

}  // namespace pelmora
