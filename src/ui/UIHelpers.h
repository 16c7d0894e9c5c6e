// Small helpers that the interface's parts share: label writes, reports, the claim arithmetic.
#pragma once

#include "flow/GameManager.h"
#include "platform/core/Object.h"
#include "platform/math/ScalarMath.h"
#include "platform/ui/Text.h"
#include "services/Orvane_Manager.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora::UIHelpers {

/// The inline icon after a coin amount on the won panel.
inline constexpr const char* kCoinIcon = " <sprite index= 0>";

/// Writes the label when the scene has one.
inline void SetText(const Ref<Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

/// Reports an interface action to the publisher's analytics, when they run.
inline void Report(const std::string& buttonName) {
    if (Orvane_Manager* analytics = Orvane_Manager::Instance) analytics->UIActionEvent(buttonName);
}

/// A large result times a multiplier leaves the int range: the largest amount stands in for it.
inline int Times(int amount, int multiplier) {
    return ScalarMath::SaturatedInt(std::int64_t{amount} * multiplier);
}

/// The level's result after the game-end multiplier.
inline int MultipliedCoins() {
    return GameManager::Instance ? GameManager::Instance->multipliedCoins : 0;
}

}  // namespace pelmora::UIHelpers
