// A horizontal value slider: range, whole numbers, value-changed listeners, fill and handle, pointer drag.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace pelmora {

class RectTransform;

/// Value between minValue and maxValue, left to right. The fill rectangle is stretched from the left edge
/// of its parent to the value's fraction, the handle is anchored at that fraction. Pressing or dragging
/// the pointer over the slider's rectangle sets the value from the pointer's x.
class Slider : public Component {
  public:
    bool interactable = true;
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers), then tells the listeners if the value changed.
    void SetValue(float value);
    /// The same without telling the listeners.
    void SetValueWithoutNotify(float value);
    /// Changing the range or rounding re-clamps the value (and tells the listeners if it changed).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    /// The value as a fraction 0 to 1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    /// Interactable, enabled, active, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    /// Pointer press or drag at a window pixel point (by the pointer handling).
    void OnPointerDrag(const Vector2& screenPoint);

  protected:
    void Awake() override;

  private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace pelmora
