#include "age/TimeCanvasManager.h"

#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "flow/EventManager.h"
#include "flow/Utility.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/core/Debug.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace pelmora {
namespace {

// The last threshold of a table; an absent or empty table has none (-1).
int LastYear(const std::shared_ptr<TransformationTable>& table) {
    const int year = table ? table->GetLastTransformationData().year : -1;
    if (year <= 0) {
        Debug::LogWarning(
            "TimeCanvasManager: the transformation table has no positive last threshold "
            "(check transformationThresholds); the year bar shows full");
    }
    return year;
}

}  // namespace

void TimeCanvasManager::Start() {
    SetGoal(transformationTable);
    if (EventManager::Instance)
        EventManager::Instance->OnLevelWon.Subscribe(this, &TimeCanvasManager::OnLevelWon);
}

void TimeCanvasManager::OnDestroy() {
    if (EventManager::Instance)
        EventManager::Instance->OnLevelWon.Unsubscribe(this, &TimeCanvasManager::OnLevelWon);
}

void TimeCanvasManager::OnDecision() {
    TweenManager::Instance().Play(kOpenTweenId);
    const TransformationManager* transformations = transformationManager.Get();
    const bool unlocked =
        transformations && GameEndClothesManager::IsGameEndClothesUnlocked(transformations->girlType);
    SetGoal(unlocked ? gameEndUnlockedTable : transformationTable);
}

void TimeCanvasManager::SetGoal(const std::shared_ptr<TransformationTable>& table) {
    maxYear_ = LastYear(table);
    Text* label = goalText.Get();
    if (!label || maxYear_ <= 0) return;
    const std::string step = table->GetLastTransformationData().transformationLevelName;
    label->SetText("TO " + Utility::SpacedUpperCase(step) + "AT " + std::to_string(maxYear_) + " YEARS");
}

void TimeCanvasManager::OnLevelWon(int /*level*/) {
    TweenManager::Instance().Play(kCloseTweenId);
}

void TimeCanvasManager::OnYearChange(int newYear) {
    if (!bumpTween.empty()) TweenManager::Instance().Restart(bumpTween);
    // Each count runs to its end; a later count started meanwhile writes the same year field.
    Tweens::To<int>(
        this, [this] { return currentYear_; }, [this](const int& year) { currentYear_ = year; }, newYear,
        kCountSeconds)
        ->OnUpdate([this] { ShowFill(); });
}

void TimeCanvasManager::ShowFill() {
    Image* bar = progressFill.Get();
    if (!bar) return;
    // A table without a positive last threshold cannot size the bar: every year counts as past its end.
    const float fill = maxYear_ > 0 ? static_cast<float>(currentYear_) / static_cast<float>(maxYear_) : 1.0f;
    bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace pelmora
