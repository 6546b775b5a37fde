/*
 * Turns a finger's position into a direction that other code polls. A press is handled as a drag:
 * OnDrag measures the finger from the base, FormatInput drops a barred axis, HandleInput applies
 * the dead zone and the length limit, and the knob is placed from what is left in input. Snapping
 * happens only on reading, in Horizontal, Vertical and Direction. Lifting the finger or disabling
 * the component goes through Release. The floating stick reuses this path, overriding the steps
 * around it to place, show, move and hide the base.
 */
#pragma once
// The on-screen stick: a base and a knob inside a touch area. The knob follows the finger
// within the base's radius; the input is the finger's offset from the base's centre in radii,
// at most 1 long. Written over the axis-options type so that another game can use the same
// stick with an enumeration of its own (Both, Horizontal, Vertical).
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "minigames/perfect_match/PerfectMatch_AxisOptions.h"

namespace engine {
class Camera;
}

namespace perfect_match {

template <class AxisOptions>
class PerfectMatch_JoystickOf : public engine::Behaviour,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IInitializePotentialDragHandler,
                                public engine::ui::IDragHandler {
 public:
  using Axis = AxisOptions;

  // Scales only the knob's travel, not the input: at 0.5 a full push reads 1 while the knob stops
  // halfway to the rim.
  float handleRange = 1;
  // In radii, like input; a length equal to it still counts as no input.
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  engine::Ref<engine::ui::RectTransform> background;
  engine::Ref<engine::ui::RectTransform> handle;
  engine::Ref<engine::ui::RectTransform> baseRect;
  engine::Ref<engine::ui::Canvas> canvas;
  // The canvas's camera when it renders in camera space; every canvas here is an overlay.
  engine::Camera* cam = nullptr;
  // Holds the unsnapped value between pointer events, so a finger held still keeps its last
  // direction.
  engine::Vector2 input{0, 0};

  float Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
  float Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }
  // With both snaps on, a diagonal reads (1, 1), which is longer than 1; a caller that uses the
  // length as a speed has to allow for that.
  engine::Vector2 Direction() const { return engine::Vector2(Horizontal(), Vertical()); }

  float HandleRange() const { return handleRange; }
  void SetHandleRange(float v) { handleRange = std::fabs(v); }
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float v) { deadZone = std::fabs(v); }
  AxisOptions AxisOption() const { return axisOptions; }
  void SetAxisOption(AxisOptions a) { axisOptions = a; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool v) { snapX = v; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool v) { snapY = v; }

  void Start() override { StartStep(); }

  // Run when the component starts (a floating stick adds to it).
  virtual void StartStep() {
    // Passing the fields through their own setters makes a negative preset value positive before
    // the first touch.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    // The cast is unchecked, so this component has to sit on an object whose transform is a
    // RectTransform.
    baseRect = static_cast<engine::ui::RectTransform*>(transform());
    canvas = gameObject()->template GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");
    // A centred pivot makes the base's position its middle, which is the point OnDrag measures
    // from.
    if (background) background->SetPivot(engine::Vector2(0.5f, 0.5f));
    if (handle) {
      handle->SetAnchors(engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f));
      handle->SetPivot(engine::Vector2(0.5f, 0.5f));
      handle->SetAnchoredPosition(engine::Vector2(0, 0));
    }
  }

  // Without a drag threshold the smallest finger movement already reaches OnDrag, so the knob
  // doesn't stick at first and then jump.
  void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override { e.useDragThreshold = false; }

  void OnDrag(engine::ui::PointerEventData& e) override {
    cam = nullptr;
    if (!background || !handle) return;
    const engine::Vector3 world = background->position();
    const engine::Vector2 centre(world.x, world.y);
    const engine::Vector2 radius = background->size() * 0.5f;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The finger is in window pixels and the radius in canvas units, hence the scale. With a
    // radius of 64 and a scale of 2, a finger 64 pixels to the right gives 64 / 128 = 0.5.
    input = engine::Vector2((e.position.x - centre.x) / (radius.x * scale), (e.position.y - centre.y) / (radius.y * scale));
    // Has to come before the length is taken: on a horizontal stick, vertical movement must not
    // help to pass the dead zone or the limit of 1.
    FormatInput();
    HandleInput(input.magnitude(), input.normalized(), radius, cam);
    // Reads input again because HandleInput may have zeroed or shortened it.
    handle->SetAnchoredPosition(engine::Vector2(input.x * radius.x * handleRange, input.y * radius.y * handleRange));
  }

  void OnPointerDown(engine::ui::PointerEventData& e) override { OnDrag(e); }

  virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 /*radius*/,
                           engine::Camera* /*cam*/) {
    if (magnitude > deadZone) {
      if (magnitude > 1) input = normalised;
    } else {
      input = engine::Vector2(0, 0);
    }
  }

  void OnPointerUp(engine::ui::PointerEventData& /*e*/) override { Release(); }

  // Lets go of the finger: no input, the knob back in the middle.
  void Release() {
    input = engine::Vector2(0, 0);
    if (handle) handle->SetAnchoredPosition(engine::Vector2(0, 0));
  }

  // A stick disabled in mid-touch would otherwise keep reporting its last direction.
  void OnDisable() override { Release(); }

 protected:
  void FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    else if (axisOptions == AxisOptions::Vertical) input.x = 0;
  }

  // Turns one component into -1, 0 or 1. With both axes allowed, the angle from straight up (0 to
  // 180, the same on either side) splits the circle into eight directions. Input (0.3, 0.9) lies
  // about 18 degrees from up, so horizontal gives 0 and vertical 1; (0.5, 0.5) lies at 45, so both
  // give 1. With a single axis, any value other than zero snaps to full.
  float SnapFloat(float value, AxisOptions snapAxis) const {
    // Keeps a centred stick at 0; the sign tests below would turn it into -1.
    if (value == 0) return value;
    if (axisOptions == AxisOptions::Both) {
      const float angle = engine::Vector2::Angle(input, engine::Vector2(0, 1));
      if (snapAxis == AxisOptions::Horizontal) {
        if (angle < 22.5f || angle > 157.5f) return 0;
        return value > 0 ? 1.0f : -1.0f;
      }
      if (snapAxis == AxisOptions::Vertical) {
        if (angle > 67.5f && angle < 112.5f) return 0;
        return value > 0 ? 1.0f : -1.0f;
      }
      return value;
    }
    return value > 0 ? 1.0f : -1.0f;
  }

  // A window point as an anchored position of the base inside the touch area; zero outside it.
  engine::Vector2 ScreenPointToAnchoredPosition(engine::Vector2 screenPosition) const {
    if (!baseRect || !background) return engine::Vector2(0, 0);
    const engine::Rect screen = baseRect->GetScreenRect();
    if (screenPosition.x < screen.x || screenPosition.y < screen.y || screenPosition.x > screen.x + screen.width ||
        screenPosition.y > screen.y + screen.height)
      return engine::Vector2(0, 0);
    const engine::Vector3 origin = baseRect->position();
    const engine::Vector3 scale = baseRect->lossyScale();
    // Offset from the touch area's pivot, in the area's own units.
    const engine::Vector2 q((screenPosition.x - origin.x) / scale.x, (screenPosition.y - origin.y) / scale.y);
    const engine::Vector2 size = baseRect->size();
    const engine::Vector2 anchorMax = background->anchorMax();
    const engine::Vector2 pivot = baseRect->pivot();
    // Moves the origin from the area's pivot to the base's anchor. In an area 400 wide with pivot
    // 0.5 and the anchor at 0, a touch on the pivot gives 0 - 0 + 200 = 200.
    return engine::Vector2(q.x - anchorMax.x * size.x + pivot.x * size.x, q.y - anchorMax.y * size.y + pivot.y * size.y);
  }
};

using PerfectMatch_Joystick = PerfectMatch_JoystickOf<PerfectMatch_AxisOptions>;

// The floating stick: hidden until a finger goes down, shown under it, and dragged along when
// the finger pulls further than the move threshold.
template <class AxisOptions>
class PerfectMatch_FloatingStickOf : public PerfectMatch_JoystickOf<AxisOptions> {
  using Base = PerfectMatch_JoystickOf<AxisOptions>;

 public:
  // In radii: how far the finger may go from the base's centre before the base follows.
  float moveThreshold = 1;

  float MoveThreshold() const { return moveThreshold; }
  void SetMoveThreshold(float v) { moveThreshold = std::fabs(v); }

  void StartStep() override {
    SetMoveThreshold(moveThreshold);
    Base::StartStep();
    // Members of the base class need "this->" here, since that class depends on the template
    // argument.
    if (this->background) this->background->gameObject()->SetActive(false);
  }

  void OnPointerDown(engine::ui::PointerEventData& e) override {
    if (this->background) {
      // The base moves before the press is passed on, because OnDrag measures from its position;
      // the touch then starts near zero input instead of a jump.
      this->background->SetAnchoredPosition(this->ScreenPointToAnchoredPosition(e.position));
      this->background->gameObject()->SetActive(true);
    }
    Base::OnPointerDown(e);
  }

  void OnPointerUp(engine::ui::PointerEventData& e) override {
    if (this->background) this->background->gameObject()->SetActive(false);
    Base::OnPointerUp(e);
  }

  void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* c) override {
    if (magnitude > moveThreshold && this->background) {
      // Only the excess moves the base. With a threshold of 1, a radius of 64 and a finger 1.5
      // radii out, it shifts 0.5 * 64 = 32 units towards the finger. The length was taken after
      // FormatInput, so a one-axis stick follows along that axis only.
      const engine::Vector2 difference = normalised * (magnitude - moveThreshold);
      this->background->SetAnchoredPosition(this->background->anchoredPosition() +
                                            engine::Vector2(difference.x * radius.x, difference.y * radius.y));
    }
    Base::HandleInput(magnitude, normalised, radius, c);
  }

  void OnDisable() override {
    if (this->background) this->background->gameObject()->SetActive(false);
    Base::OnDisable();
  }
};

}  // namespace perfect_match
