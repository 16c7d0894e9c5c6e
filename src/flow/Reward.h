// What a rewarded video request carries from the interface to the ads flow: its id and its callbacks.
#pragma once

#include "platform/ui/UiDrawList.h"
#include "flow/RewardType.h"

#include <functional>
#include <string>

namespace pelmora {

using Action = std::function<void()>;

class Reward {
  public:
    std::string rewardId;
    RewardType type = RewardType::Default;
    TextureRef RewardImage;
    int rewardQuantity = 0;
    Action UniqueRewardAction;
    Action AfterRewardGivenAction;
    Action RewardedFailAction;

    Reward(RewardType _type, int _quantity, std::string _id);
    Reward(RewardType _type, int _quantity, std::string _id, Action _uniqueRewardAction,
           Action _afterSucessAction, Action _rewardedFailAction);

    /// Runs AfterRewardGivenAction when set (the video was watched to the end).
    void ApplyReward() const;
};

}  // namespace pelmora
