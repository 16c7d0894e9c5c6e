// Sends an attribution event at the level milestones 10, 20, 30, 40 and 50.
#pragma once

#include "platform/core/Singleton.h"

#include <string>

namespace pelmora {

/// Persistent. The tokens come from the service settings (data/services.json), read at creation.
class AdjustManager : public Singleton<AdjustManager> {
  public:
    /// Handler of the level start: tracks the milestone's token at levels 10, 20, 30, 40 and 50.
    void OnLevelStart(int level);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::string lvl_10;
    std::string lvl_20;
    std::string lvl_30;
    std::string lvl_40;
    std::string lvl_50;
    bool subscribed_ = false;
};

}  // namespace pelmora
