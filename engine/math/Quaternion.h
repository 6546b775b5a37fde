#pragma once
// Rotations. Left-handed, Y up, +Z forward; Euler angles in degrees, applied Z, then X,
// then Y, and read back in [0, 360).
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Vector3 operator*(const Vector3& v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vector3 q(x, y, z);
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
  bool operator!=(const Quaternion& o) const { return !(*this == o); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    return m < 1e-12f ? identity() : Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
  }
  Quaternion normalized() const { return Normalize(*this); }
  static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 a = axis.normalized();
    float h = degrees * 0.5f * 0.017453292519943295f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3(0, 1, 0)) * AngleAxis(ex, Vector3(1, 0, 0)) * AngleAxis(ez, Vector3(0, 0, 1));
  }
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

  Vector3 eulerAngles() const;
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

}  // namespace engine
