#pragma once
// A rotation, as a unit quaternion (x, y, z, w).
//
// Conventions (left-handed, Y up, +Z forward): Euler angles are in degrees and applied Z, then X,
// then Y (roll, then pitch, then yaw), so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right)
// * AngleAxis(z, forward). A positive angle about an axis turns clockwise as seen from the axis's
// tip looking back at the origin (the left-hand rule): Euler(0, 90, 0) * forward == right (a right
// turn seen from above), Euler(90, 0, 0) * forward == down, Euler(0, 0, 90) * right == up.
//
// A default-constructed Quaternion is the identity. == is tolerant: two quaternions are equal
// when they stand for the same rotation within about 0.16 degrees (|Dot| > 1 - 1e-6), q and -q
// included.
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Quaternion index");
    }
  }
  constexpr float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Quaternion index");
    }
  }
  constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

  // Degrees, each in [0, 360). At pitch +-90 (gimbal lock) the roll z reads back as 0 and the
  // yaw y carries the whole turn about the vertical.
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees [0, 360] and unit axis; the identity gives angle 0 and axis (1, 0, 0).
  void ToAngleAxis(float& angle, Vector3& axis) const;
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3(0, 1, 0)) { *this = LookRotation(view, up); }
  void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // A turn of angle degrees about axis; a zero axis gives the identity.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation whose forward (+Z) is along forward and whose up is as close to upwards as it can
  // be. A zero forward gives the identity; an upwards parallel to forward gives the shortest turn
  // from +Z to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3(0, 1, 0));
  // The shortest turn taking direction from to direction to; identity if either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The inverse of a unit quaternion (its conjugate).
  static constexpr Quaternion Inverse(const Quaternion& q) { return Quaternion(-q.x, -q.y, -q.z, q.w); }
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Unit length; a (nearly) zero quaternion gives the identity.
  static Quaternion Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon * 8.0f || !(m > 0)) return Quaternion();
    return Quaternion(q.x / m, q.y / m, q.z / m, q.w / m);
  }
  // The angle in degrees [0, 180] between two rotations.
  // Exact down to tiny angles (no acos dead zone), for unit quaternions.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    // The relative turn Inverse(a) * b: its vector part is sin(angle / 2), its w cos(angle / 2).
    float dx = a.w * b.x - a.x * b.w - a.y * b.z + a.z * b.y;
    float dy = a.w * b.y - a.y * b.w - a.z * b.x + a.x * b.z;
    float dz = a.w * b.z - a.z * b.w - a.x * b.y + a.y * b.x;
    float dw = Dot(a, b);
    return 2.0f * std::atan2(std::sqrt(dx * dx + dy * dy + dz * dz), Mathf::Abs(dw)) * Mathf::Rad2Deg;
  }
  // Spherical interpolation the short way round; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation the short way round: cheaper than Slerp, uneven speed.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Normalize(Quaternion(a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                                a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t));
  }
  // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
  }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Composition: (a * b) * v == a * (b * v), that is b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                    a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                    a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                    a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// Rotates v by q (q should be unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part: fewer products than a matrix.
  float tx = 2.0f * (q.y * v.z - q.z * v.y);
  float ty = 2.0f * (q.z * v.x - q.x * v.z);
  float tz = 2.0f * (q.x * v.y - q.y * v.x);
  return Vector3(v.x + q.w * tx + (q.y * tz - q.z * ty),
                 v.y + q.w * ty + (q.z * tx - q.x * tz),
                 v.z + q.w * tz + (q.x * ty - q.y * tx));
}

// Tolerant and sign-blind: see the top of this file.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
