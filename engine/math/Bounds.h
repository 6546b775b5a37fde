#pragma once
// An axis-aligned box: a center and extents (half the size).
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Note: the second argument is the full size, not the extents.
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
  constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
  constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
  constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }

  // Faces included.
  constexpr bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  // Grows to take in the point (or the box).
  constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size by amount on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
  // Touching faces count.
  constexpr bool Intersects(const Bounds& b) const {
    Vector3 mn = min(), mx = max(), bmn = b.min(), bmx = b.max();
    return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
  }
  // The point of the box nearest p (p itself when inside).
  constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  // Slab test: distance along the ray to the box (0 when the origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const {
    float tmin = 0.0f, tmax = Mathf::Infinity;
    Vector3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
      float o = ray.origin[i], d = ray.direction[i];
      if (Mathf::Abs(d) < 1e-12f) {
        if (o < mn[i] || o > mx[i]) return false;
        continue;
      }
      float inv = 1.0f / d;
      float t1 = (mn[i] - o) * inv, t2 = (mx[i] - o) * inv;
      if (t1 > t2) { float t = t1; t1 = t2; t2 = t; }
      tmin = Mathf::Max(tmin, t1);
      tmax = Mathf::Min(tmax, t2);
      if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
  }
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
};

// Tolerant, as Vector3's ==.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
