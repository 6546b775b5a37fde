/*
 * Keeps a number within two limits and shows it by moving the anchors of the fill and the handle.
 * A press or drag goes through FollowPointer, which turns the pointer's position into a fraction,
 * and on through SetNormalizedValue to Set, where every change of the value is clamped, shown and
 * announced.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // The limits may be given in reverse: with min 10 and max 0 the value is still held to 0..10.
  float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  return whole_ ? Mathf::Round(v) : v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Needed even when Set returns early: value 5 in 0..10 sits at 0.5, but at 0.25 once the maximum
  // is 20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  // Moved before the listeners run, so they find the fill and handle already at the new value.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  if (fillRect) {
    Vector2 lo(0, 0), hi(1, 1);
    // At n = 0.25 a reversed fill spans 0.75 to 1, a plain one 0 to 0.25.
    if (reverse)
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    fillRect->SetAnchors(lo, hi);
  }
  if (handleRect) {
    Vector2 lo(0, 0), hi(1, 1);
    lo[axis] = hi[axis] = reverse ? 1 - n : n;
    handleRect->SetAnchors(lo, hi);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (handleRect) area = AsRect(handleRect->parent());
  if (!area && fillRect) area = AsRect(fillRect->parent());
  if (!area) area = AsRect(transform());
  Vector2 local;
  if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->rect();
  int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  float size = axis == 0 ? r.width : r.height;
  // An area with no extent along the axis would make the division below meaningless.
  if (size <= 0) return;
  float n = ((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size;
  n = Mathf::Clamp01(n);
  // A point 50 into a width of 200 gives 0.25, or 0.75 from right to left.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  FollowPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  FollowPointer(e);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
