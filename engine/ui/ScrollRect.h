#pragma once
// A scroll view: drag the content inside the viewport. Let go and it glides on with
// inertia, slowing by decelerationRate per second; past the edges it springs back
// (Elastic), stops at them (Clamped) or goes anywhere (Unrestricted). Runs on real time,
// so lists scroll in a paused game.
//
// normalizedPosition: 0 shows the content's left / bottom edge, 1 its right / top edge.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {


class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  UiEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0, 0); }

  Vector2 normalizedPosition() const;
  // Clamped to [0, 1] on each axis.
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // How far the content must move to sit inside the view after moving by delta.
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetAxis(int axis, float value);

  Vector2 velocity_{0, 0};
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  Vector2 lastNotified_{-1, -1};
  bool dragging_ = false;
};

}  // namespace engine::ui
