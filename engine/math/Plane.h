#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal is unit length
// and points to the plane's positive side.
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  constexpr Plane() = default;
  // Through inPoint, facing inNormal.
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // Through three points, facing the side from which a, b, c are seen clockwise.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) { *this = Plane(inNormal, inPoint); }
  void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }
  constexpr void Flip() { normal = -normal; distance = -distance; }
  constexpr Plane flipped() const { Plane p = *this; p.Flip(); return p; }
  constexpr void Translate(const Vector3& translation) { distance += Vector3::Dot(normal, translation); }

  // Signed: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
    float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
    return (da > 0 && db > 0) || (da <= 0 && db <= 0);
  }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

  // Where the ray's line meets the plane: enter is the distance along the ray (negative when the
  // plane is behind the origin) and the result says whether it is ahead. A ray parallel to the
  // plane gives false with enter 0.
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

}  // namespace engine
