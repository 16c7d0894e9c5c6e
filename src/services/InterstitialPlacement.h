// Where the win flow shows an interstitial advert (remote setting "InterstitialPosition").
#pragma once

namespace pelmora {

enum class InterstitialPlacement : int { AfterCoins = 0, OnLevelWon = 1 };

}  // namespace pelmora
