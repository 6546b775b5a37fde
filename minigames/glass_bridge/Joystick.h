#pragma once
// The on-screen drag stick: a base and a knob; pressing or dragging on it sets a value of
// up to one along each axis, releasing sets it back to zero. In the glass bridge it also tells
// the hub when a finger is on it and raises the first-touch and drag events; anywhere else
// (no hub in the scene) it is just a stick.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Brenvik3 {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Behaviour,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
 public:
  float handleRange = 1;
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  engine::Ref<engine::ui::RectTransform> background;
  engine::Ref<engine::ui::RectTransform> handle;
  engine::Ref<engine::ui::RectTransform> baseRect;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::Camera> cam;
  engine::Vector2 input;
  bool is1stTouch = true;

  float Horizontal() const;
  float Vertical() const;
  engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float v);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float v);

  void OnDrag(engine::ui::PointerEventData& e) override;
  void Start() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  virtual void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius, engine::Camera* cam);
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  float SnapFloat(float value, AxisOptions snapAxis) const;
};

}  // namespace Brenvik3
