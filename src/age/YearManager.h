// The year model on the girl: owns the year record, applies gates to it and shows it above her head.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "flow/Operation.h"

#include <memory>

namespace pelmora {

class TextMesh;
class YearData;

/// Every change clamps the year at 0. Gate changes count the text up over half a second and flash it;
/// start-year and drain changes show the new number at once.
class YearManager : public Component {
  public:
    YearManager();

    std::shared_ptr<YearData> yearData;
    Ref<TextMesh> yearText;
    Color negativeColor = Color::FromBytes(235, 60, 60);
    Color positiveColor = Color::FromBytes(60, 200, 90);
    int lastYear = 0;
    Vector3 positiveScale{1.0f};
    Vector3 negativeScale{1.0f};
    Vector3 normalScale{1.0f};
    Color neutralColor = Color::Black();
    SequencePtr colorSequence;

    /// Applies a gate: amount is in years whatever the gate shows.
    void ChangeYear(Operation operation, int amount);
    /// Sets the year with a flash (rising or falling), remembering the old year in lastYear.
    void SetYear(int newYear);
    /// Sets the level's first year without a flash.
    void SetStartYear(int newYear);
    /// Lowers the year by decremental with a falling flash; lastYear stays.
    void DecrementYear(int decremental);
    /// Starts a new flash timeline on the year text (a running one goes on).
    void FlashTextColor(bool positive);
    /// The current year (0 or more).
    int Year() const;

  protected:
    void Start() override;

  private:
    void ShowYear(int year);
    void StartCountUp(int to);
};

}  // namespace pelmora
