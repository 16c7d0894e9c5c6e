#include "flow/Reward.h"

#include <utility>

namespace pelmora {

Reward::Reward(RewardType _type, int _quantity, std::string _id)
    : rewardId(std::move(_id)), type(_type), rewardQuantity(_quantity) {}

Reward::Reward(RewardType _type, int _quantity, std::string _id, Action _uniqueRewardAction,
               Action _afterSucessAction, Action _rewardedFailAction)
    : rewardId(std::move(_id)),
      type(_type),
      rewardQuantity(_quantity),
      UniqueRewardAction(std::move(_uniqueRewardAction)),
      AfterRewardGivenAction(std::move(_afterSucessAction)),
      RewardedFailAction(std::move(_rewardedFailAction)) {}

void Reward::ApplyReward() const {
    if (AfterRewardGivenAction) AfterRewardGivenAction();
}

}  // namespace pelmora
