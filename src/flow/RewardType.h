// The kinds of reward a rewarded video can carry.
#pragma once

namespace pelmora {

enum class RewardType : int { Default = 0, Coins = 1, Unique = 2 };

}  // namespace pelmora
