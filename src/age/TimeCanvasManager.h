// The on-screen year bar: how far the girl's year has come towards her girl type's last threshold.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

namespace pelmora {

class Image;
class Text;
class TransformationManager;
class TransformationTable;

/// A level object. It opens at every girl-type switch, counts and bumps at every year change, and closes
/// at the win; the open, close and bump animations are tweens registered by the interface under ids.
class TimeCanvasManager : public Component {
  public:
    /// Tween ids of the canvas's open and close animations.
    static constexpr const char* kOpenTweenId = "TimeCanvasOpen";
    static constexpr const char* kCloseTweenId = "TimeCanvasClose";
    /// Seconds the bar takes to count to a new year.
    static constexpr float kCountSeconds = 1.0f;

    std::shared_ptr<TransformationTable> transformationTable;
    std::shared_ptr<TransformationTable> gameEndUnlockedTable;
    /// The bar; its fill fraction shows currentYear_ / maxYear_ limited to [0, 1].
    Ref<Image> progressFill;
    /// The bar's label: the last step it fills towards and that step's year ("TO TIMELESS AT 1150 YEARS").
    Ref<Text> goalText;
    /// Tween id of the bump, restarted from its beginning at every year change.
    std::string bumpTween;
    /// Read for the current girl type.
    Ref<TransformationManager> transformationManager;

    /// After every change of the year (start, gates, upgrades, drain): bumps and counts to newYear.
    void OnYearChange(int newYear);
    /// After every girl-type switch: opens the canvas and sizes the full bar for the type.
    void OnDecision();
    /// The event hub's level-won handler: closes the canvas.
    void OnLevelWon(int level);

    /// The year the bar shows now (mid-count while counting).
    int currentYear() const { return currentYear_; }
    /// The year of a full bar.
    int maxYear() const { return maxYear_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowFill();
    /// Sizes the full bar from the table and names its goal on the label.
    void SetGoal(const std::shared_ptr<TransformationTable>& table);

    int currentYear_ = 0;
    int maxYear_ = 0;
};

}  // namespace pelmora
