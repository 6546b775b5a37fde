/*
 * Holds what drawn elements share: registering with their rectangle, noticing colour changes, and
 * turning a local rectangle into window coordinates for a draw command. Enabling, disabling,
 * creation and destruction mark the interface changed, while plain colour writes are found by
 * comparing with the remembered values.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

void Graphic::Awake() {
  if (auto* rt = rectTransform()) rt->graphicHere = this;
  MarkInterfaceChanged();
}

void Graphic::OnDestroy() {
  // Cleared only while it still points here, as another graphic on the same object may have
  // replaced it.
  if (auto* rt = rectTransform(); rt && rt->graphicHere == this) rt->graphicHere = nullptr;
  MarkInterfaceChanged();
}

void Graphic::OnEnable() { MarkInterfaceChanged(); }
void Graphic::OnDisable() { MarkInterfaceChanged(); }

bool Graphic::ChangedSinceDrawn() const { return !Same(color, drawnColor_) || !Same(tint, drawnTint_); }

void Graphic::RememberDrawn() const {
  drawnColor_ = color;
  drawnTint_ = tint;
}

void Graphic::Place(UiDrawCommand& cmd, const Rect& r, const DrawState& st) {
  const UiMatrix& m = st.matrix;
  float h = st.screenHeight;
  // The matrix gives y from the bottom, the draw list wants it from the top: at height 720, y 700
  // becomes 20.
  auto flip = [&](Vector2 p) { return UiPoint{p.x, h - p.y}; };
  UiPoint tl = flip(m.Apply(Vector2(r.xMin(), r.yMax())));
  UiPoint tr = flip(m.Apply(Vector2(r.xMax(), r.yMax())));
  UiPoint br = flip(m.Apply(Vector2(r.xMax(), r.yMin())));
  UiPoint bl = flip(m.Apply(Vector2(r.xMin(), r.yMin())));
  float x0 = std::min(std::min(tl.x, tr.x), std::min(br.x, bl.x));
  float x1 = std::max(std::max(tl.x, tr.x), std::max(br.x, bl.x));
  float y0 = std::min(std::min(tl.y, tr.y), std::min(br.y, bl.y));
  float y1 = std::max(std::max(tl.y, tr.y), std::max(br.y, bl.y));
  // The box around all four corners, so it is larger than the element when that is rotated.
  cmd.rect = UiRect{x0, y0, x1 - x0, y1 - y0};
  cmd.quad[0] = tl;
  cmd.quad[1] = tr;
  cmd.quad[2] = br;
  cmd.quad[3] = bl;
  cmd.rotated = !m.axisAligned();
  // Negated because flipping y reverses the sense of rotation.
  cmd.rotationDeg = cmd.rotated ? -std::atan2(m.b, m.a) * Mathf::Rad2Deg : 0.0f;
  cmd.hasClip = st.hasClip;
  cmd.clip = st.clip;
}

UiColor Graphic::ToUi(const Color& c, float alpha) { return UiColor{c.r, c.g, c.b, c.a * alpha}; }

float Graphic::Scale(const DrawState& st) {
  const UiMatrix& m = st.matrix;
  // The square root of the area factor: scales of 2 and 8 give 4.
  return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

}  // namespace engine::ui
