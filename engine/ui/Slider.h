#pragma once
// A value between minValue and maxValue, set by code or by dragging along the slider's rect.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
  public:
    // A drag maps the pointer through the slider's rect: it keeps its size while held.
    Slider() { pressedScale = 1.0f; }

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    UnityEvent<float> onValueChanged;
    // The release of a press that the slider took, e.g. to save a setting once per drag.
    UnityEvent<> onPointerUp;
    // Optional parts kept in step with the value: the fill grows from the start edge (or sets
    // the fill amount of a Filled image on it), the handle sits at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding re-clamps the value and notifies if it moved.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool w);

    float value() const { return value_; }
    // Clamped to the range (and rounded, halves to even, with wholeNumbers); notifies on change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Re-places the fill and handle (after assigning them or changing the direction).
    void UpdateVisuals();

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
