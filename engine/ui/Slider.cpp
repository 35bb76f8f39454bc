/*
 * Keeps one stored value and moves the fill and handle to match it. Setters and drags both end in
 * Set, which clamps, ignores an unchanged value, redraws and then notifies. A pointer is first
 * mapped to a fraction of the slider's rect and goes on through SetNormalizedValue. The pressed_
 * flag kept by Selectable decides whether a drag is taken.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    maxValue_ = v;
    Set(value_, true);
    // Set redraws only when the value changes, but a new bound can move the fraction alone: value
    // 1 sits at 1 in 0..1 and at 0.5 in 0..2.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w) {
    wholeNumbers_ = w;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The bounds may be given in reverse order, which std::clamp does not accept.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    if (!std::isfinite(v)) v = minValue_;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);  // default rounding mode: halves to even
    // Rounding may step past a fractional bound; stay inside the range's whole numbers.
    if (wholeNumbers_ && v > hi) v = std::floor(hi);
    // In the range 0.2..5, 0.2 rounds to 0, below the range, and becomes 1 here.
    if (wholeNumbers_ && v < lo) v = std::ceil(lo);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->gameObject().GetComponent<Image>();
        Vector2 lo(0, 0), hi(1, 1);
        if (img && img->type == Image::Type::Filled) {
            img->SetFillAmount(t);
        } else if (reversed) {
            // At t = 0.25 the fill spans 0.75 to 1, so it grows from the far edge.
            lo[axis] = 1 - t;
        } else {
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* rt = rectTransform();
    LT_FAIL_NULL_MSG(rt, "slider '" + gameObject().name() + "' has no RectTransform to take the pointer in");
    const Canvas* cv = rt->canvas();
    const RectFrame f = rt->frame();
    const auto local = f.ToLocal(cv ? cv->ScreenToCanvas(e.position) : e.position);
    // A collapsed slider has no local point to offer, so the value stays as it is.
    if (!local) return;
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float start = horizontal ? f.rect.xMin() : f.rect.yMin();
    const float length = horizontal ? f.rect.xMax() - start : f.rect.yMax() - start;
    if (!(length > 0)) return;
    // Local points are relative to the pivot, hence the subtraction: with xMin -100 and length
    // 200, x = 50 gives 0.75, or 0.25 when reversed.
    float t = ((horizontal ? local->x : local->y) - start) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (pressed_) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (pressed_ && IsActive() && IsInteractable()) SetFromPointer(e);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    // The base class clears pressed_, so it has to be read first.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(e);
    if (wasPressed) onPointerUp.Invoke();
}

}  // namespace engine
