/*
 * Moves a content rectangle within a view by dragging, gliding and springing back. The drag
 * handlers place the content from the pointer's total movement in the viewport's space, while
 * LateUpdate measures that movement as velocity and uses it once the drag is over. Both rely on
 * Offset to tell how far the content is out of bounds. LateUpdate also reports a changed
 * normalized position, whether it came from a drag, a glide or a setter.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
  // The result stays below viewSize: in a view of 550, a stretch of 100 gives (1 - 1 / 1.1) * 550
  // = 50.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : AsRect(transform()); }

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect();
}

// The content's rectangle in the viewport's local space.
Rect ScrollRect::ContentBounds() const {
  RectTransform* v = View();
  if (!content || !v) return Rect();
  // Goes through window pixels, so the content need not be a direct child of the viewport.
  UiMatrix toView = v->worldMatrix().Inverse() * content->worldMatrix();
  Rect r = content->rect();
  Vector2 a = toView.Apply(Vector2(r.xMin(), r.yMin())), b = toView.Apply(Vector2(r.xMax(), r.yMax()));
  return Rect::MinMaxRect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y));
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset(0, 0);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float cmin = (axis == 0 ? c.xMin() : c.yMin()) + delta[axis];
    float cmax = (axis == 0 ? c.xMax() : c.yMax()) + delta[axis];
    float vmin = axis == 0 ? view.xMin() : view.yMin();
    float vmax = axis == 0 ? view.xMax() : view.yMax();
    // Content smaller than the view is held where its pivot puts it.
    float excess = (vmax - vmin) - (cmax - cmin);
    // Pads the content to the view's size by its pivot. With 40 to spare, pivot 0 pads only the
    // far side and holds the content at the min edge; 0.5 pads 20 on each side and centres it.
    if (excess > 0) {
      cmin -= excess * pivot[axis];
      cmax += excess * (1 - pivot[axis]);
    }
    if (cmin > vmin)
      offset[axis] = vmin - cmin;
    else if (cmax < vmax)
      offset[axis] = vmax - cmax;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  if (!content) return;
  Vector2 cur = content->anchoredPosition();
  // A locked axis keeps its present value, so callers may pass a full position.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  content->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0, 0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  // Both starting points are kept so that OnDrag works from the total movement; adding up steps
  // would lose the finger's place after a stretch past the edge.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, pointerStart_);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local)) return;
  Vector2 pos = contentStart_ + (local - pointerStart_);
  Vector2 offset = Offset(pos - content->anchoredPosition());
  // Puts the content back at the edge; Elastic then gives part of the stretch back. Pulled 100 too
  // far in a view of 550, offset is -100, and subtracting RubberDelta's -50 leaves it 50 past the
  // edge.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(pos);
}

// The velocity is kept, as LateUpdate starts the glide from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0, 0);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = Offset(Vector2(0, 0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    Vector2 pos = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float v = velocity_[axis];
        // The target is the edge itself, and v is updated by the call, so a glide runs smoothly
        // into the spring.
        pos[axis] = Mathf::SmoothDamp(pos[axis], pos[axis] + offset[axis], v, elasticity, Mathf::Infinity, dt);
        if (std::fabs(v) < 1) v = 0;
        velocity_[axis] = v;
      } else if (inertia) {
        // The rate is the share of speed left after one second at any frame rate: at 0.135, a
        // speed of 1000 falls to 135.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        pos[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += Offset(pos - content->anchoredPosition());
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 now = content->anchoredPosition();
    Vector2 v = (now - prevPosition_) / dt;
    // Blends towards the latest speed, so one uneven frame does not decide the glide: a frame of
    // 0.02 s takes over 20 percent.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  // Recorded outside drags too, so the first dragged frame measures from a current position.
  prevPosition_ = content->anchoredPosition();
  Vector2 n = normalizedPosition();
  if (n != lastNotified_) {
    lastNotified_ = n;
    onValueChanged.Invoke(n);
  }
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  Vector2 out(0, 0);
  float dx = c.width - view.width, dy = c.height - view.height;
  // With 300 of content in a view of 100, 200 is hidden; a left edge 50 before the view's gives
  // 0.25. Not clamped, so a stretch past an edge reads below 0 or above 1.
  out.x = dx > 0 ? (view.xMin() - c.xMin()) / dx : (view.xMin() > c.xMin() ? 1.0f : 0.0f);
  out.y = dy > 0 ? (view.yMin() - c.yMin()) / dy : (view.yMin() > c.yMin() ? 1.0f : 0.0f);
  return out;
}

void ScrollRect::SetAxis(int axis, float value) {
  if (!content) return;
  value = Mathf::Clamp01(value);
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  float hidden = axis == 0 ? c.width - view.width : c.height - view.height;
  if (hidden <= 0) return;
  float cmin = axis == 0 ? c.xMin() : c.yMin();
  float vmin = axis == 0 ? view.xMin() : view.yMin();
  // The inverse of normalizedPosition: value 0.25 with 200 hidden puts the min edge 50 before the
  // view's.
  float want = vmin - value * hidden;  // where the content's min edge must be
  Vector2 p = content->anchoredPosition();
  p[axis] += want - cmin;
  // Bypasses SetContentPosition, so this also moves an axis that is locked for dragging.
  content->SetAnchoredPosition(p);
  velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

}  // namespace engine::ui
