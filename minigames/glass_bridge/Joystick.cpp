/*
 * Turns the pointer's position over the base into a pair of axis values kept in input, and moves
 * the knob to match. A press takes the same path as a drag, then marks the hub as touched and
 * raises the first-touch event once; a release zeroes the input. Readers go through Horizontal and
 * Vertical, which can snap the value without changing input.
 */
#include "minigames/glass_bridge/Joystick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

using engine::Vector2;

void Joystick::SetHandleRange(float v) { handleRange = std::fabs(v); }
void Joystick::SetDeadZone(float v) { deadZone = std::fabs(v); }

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

void Joystick::Start() {
  is1stTouch = true;
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect = dynamic_cast<engine::ui::RectTransform*>(transform());
  engine::ui::Canvas* found = nullptr;
  for (engine::Transform* t = transform(); t && !found; t = t->parent())
    found = t->gameObject()->GetComponent<engine::ui::Canvas>();
  canvas = found;
  if (!found) engine::Log::Error("The Joystick is not placed inside a canvas");
  const Vector2 center(0.5f, 0.5f);
  if (background) background->SetPivot(center);
  if (handle) {
    handle->SetAnchors(center, center);
    handle->SetPivot(center);
    handle->SetAnchoredPosition(Vector2(0, 0));
  }
}

void Joystick::OnPointerDown(engine::ui::PointerEventData& e) {
  OnDrag(e);
  // The stick also serves scenes without the glass hub.
  if (BrenvikHandle* hub = BrenvikHandle::Instance()) hub->isTouching = true;
  if (is1stTouch) {
    // OnDrag has already run, so listeners find input set and have had the drag event first.
    BrenvikHandle::On1stTouch.Invoke();
    is1stTouch = false;
  }
}

void Joystick::OnDrag(engine::ui::PointerEventData& e) {
  cam = nullptr;  // every canvas draws over the screen
  if (!background) return;
  const engine::Rect r = background->GetScreenRect();
  const Vector2 p(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const Vector2 radius = background->sizeDelta() * 0.5f;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Vector2 d = e.position - p;
  // Size is in canvas units and the pointer in pixels, hence the scale. A base 200 wide at scale 2
  // has a 200 pixel radius, so a pointer 100 pixels right of centre gives 0.5. A base without size
  // gives 0 instead of a division by zero.
  input = Vector2(radius.x > 0 ? d.x / (radius.x * scale) : 0, radius.y > 0 ? d.y / (radius.y * scale) : 0);
  // The unused axis is cleared before the magnitude is taken, so it counts neither towards the
  // dead zone nor in the normalising.
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  HandleInput(input.magnitude(), input.normalized(), radius, cam);
  if (handle) handle->SetAnchoredPosition(Vector2::Scale(input, radius) * handleRange);
  BrenvikHandle::OnDragJoy.Invoke();
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/, engine::Camera* /*cam*/) {
  // A length equal to the dead zone still counts as rest. Lengths up to 1 stay as they are, and
  // longer ones are cut to the unit circle, which keeps the knob within its range.
  if (magnitude > deadZone) {
    if (magnitude > 1) input = normalised;
  } else {
    input = Vector2(0, 0);
  }
}

void Joystick::OnPointerUp(engine::ui::PointerEventData& /*e*/) {
  input = Vector2(0, 0);
  if (handle) handle->SetAnchoredPosition(Vector2(0, 0));
  if (BrenvikHandle* hub = BrenvikHandle::Instance()) hub->isTouching = false;
}

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
  if (value == 0) return value;
  if (axisOptions == AxisOptions::Both) {
    // The angle is measured from straight up. At 10 degrees only the vertical axis answers, at 80
    // only the horizontal one, and at 45 both do, which gives eight directions.
    const float angle = Vector2::Angle(input, Vector2(0, 1));
    if (snapAxis == AxisOptions::Horizontal) {
      if (angle < 22.5f || angle > 157.5f) return 0;
      return value > 0 ? 1.0f : -1.0f;
    }
    if (angle > 67.5f && angle < 112.5f) return 0;
    return value > 0 ? 1.0f : -1.0f;
  }
  return value > 0 ? 1.0f : -1.0f;
}

}  // namespace Brenvik3
