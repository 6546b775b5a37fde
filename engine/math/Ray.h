#pragma once
// A half line: an origin and a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};  // unit length when set through the constructor or SetDirection

  constexpr Ray() = default;
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  void SetDirection(const Vector3& d) { direction = d.normalized(); }
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A 2D half line (screen space, 2D games).
struct Ray2D {
  Vector2 origin;
  Vector2 direction{1, 0};

  constexpr Ray2D() = default;
  Ray2D(const Vector2& origin_, const Vector2& direction_) : origin(origin_), direction(direction_.normalized()) {}

  void SetDirection(const Vector2& d) { direction = d.normalized(); }
  constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
