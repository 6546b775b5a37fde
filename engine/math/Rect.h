#pragma once
// An axis-aligned 2D rectangle: position (x, y) of its minimum corner, and size.
// Screen and interface rectangles have y growing upwards unless the caller says otherwise.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
  }
  static const Rect zero;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return Vector2(x, y); }
  constexpr Vector2 size() const { return Vector2(width, height); }
  constexpr Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
  constexpr Vector2 min() const { return Vector2(xMin(), yMin()); }
  constexpr Vector2 max() const { return Vector2(xMax(), yMax()); }

  // Setting one edge keeps the opposite edge where it is.
  constexpr void SetXMin(float v) { float mx = xMax(); x = v; width = mx - x; }
  constexpr void SetYMin(float v) { float my = yMax(); y = v; height = my - y; }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
  constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
  constexpr void SetPosition(const Vector2& v) { x = v.x; y = v.y; }
  constexpr void SetSize(const Vector2& v) { width = v.x; height = v.y; }
  // Moves the rectangle, size kept.
  constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
  constexpr void Set(float nx, float ny, float w, float h) { x = nx; y = ny; width = w; height = h; }

  // Min edges inclusive, max edges exclusive, so tiled rectangles never both claim a point.
  // With allowInverse, a negative width or height counts as its mirror.
  constexpr bool Contains(const Vector2& p, bool allowInverse = false) const {
    if (!allowInverse) return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    return Normalized().Contains(p, false);
  }
  // Whether the interiors meet (touching edges do not overlap).
  constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
    if (allowInverse) return Normalized().Overlaps(o.Normalized(), false);
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // The same area with a non-negative width and height.
  constexpr Rect Normalized() const {
    Rect r = *this;
    if (r.width < 0) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0) { r.y += r.height; r.height = -r.height; }
    return r;
  }
  // (0, 0) at the min corner, (1, 1) at the max corner; clamped.
  constexpr Vector2 PointToNormalized(const Vector2& p) const {
    return Vector2(Mathf::InverseLerp(xMin(), xMax(), p.x), Mathf::InverseLerp(yMin(), yMax(), p.y));
  }
  constexpr Vector2 NormalizedToPoint(const Vector2& n) const {
    return Vector2(Mathf::Lerp(xMin(), xMax(), n.x), Mathf::Lerp(yMin(), yMax(), n.y));
  }
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

// Exact.
constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
