#pragma once
// A 3D vector. The world is left-handed, Y up, +Z forward, +X right.
//
// == and != are tolerant: two vectors are equal when their
// distance is below 1e-5. That suits gameplay checks; it is not transitive, so do not hash on it.
//
// Converts implicitly to and from Vector2 (z dropped / z = 0), as game code expects; mixing the
// two in one arithmetic expression is ambiguous, so convert one side explicitly there.
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit on purpose
  constexpr operator Vector2() const { return Vector2(x, y); }   // NOLINT: implicit on purpose

  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;
  static const Vector3 positiveInfinity;
  static const Vector3 negativeInfinity;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw std::out_of_range("Vector3 index");
    }
  }
  constexpr float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw std::out_of_range("Vector3 index");
    }
  }

  constexpr void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Unit length; a vector too short to have a direction (zero included) gives zero.
  Vector3 normalized() const {
    float m = magnitude();
    return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Scale(const Vector3& s) { x *= s.x; y *= s.y; z *= s.z; }

  constexpr Vector3& operator+=(const Vector3& b) { x += b.x; y += b.y; z += b.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
  constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
  constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
  constexpr Vector3& operator*=(const Vector3& b) { x *= b.x; y *= b.y; z *= b.z; return *this; }
  constexpr Vector3& operator/=(const Vector3& b) { x /= b.x; y /= b.y; z /= b.z; return *this; }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The usual formula; in this left-handed world Cross(up, forward) == right and
  // Cross(forward, right) == up.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    float sq = dx * dx + dy * dy + dz * dz;
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float s = maxDistanceDelta / std::sqrt(sq);
    return Vector3(current.x + dx * s, current.y + dy * s, current.z + dz * s);
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Angle(from, to), signed as Quaternion::AngleAxis turns: positive when from -> to is clockwise
  // seen from axis's tip (about up, forward turns positively towards right). Sign(0) is +1.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
      float s = maxLength / std::sqrt(sq);
      return Vector3(v.x * s, v.y * s, v.z * s);
    }
    return v;
  }
  // Projection of v on the line of onNormal; zero when onNormal is zero.
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return Vector3();
    float d = Dot(v, onNormal) / sq;
    return Vector3(onNormal.x * d, onNormal.y * d, onNormal.z * d);
  }
  // v less its part along planeNormal; v itself when planeNormal is zero.
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sq = Dot(planeNormal, planeNormal);
    if (sq < Mathf::Epsilon) return v;
    float d = Dot(v, planeNormal) / sq;
    return Vector3(v.x - planeNormal.x * d, v.y - planeNormal.y * d, v.z - planeNormal.z * d);
  }
  // inNormal should be unit length.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    float f = -2.0f * Dot(inNormal, inDirection);
    return Vector3(f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z);
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return Vector3(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z));
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return Vector3(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z));
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
  }
  // Spherical interpolation of directions, with the lengths interpolated linearly; t clamped.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Turns current towards target by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  // Makes normal unit length and tangent unit length and perpendicular to it.
  static void OrthoNormalize(Vector3& normal, Vector3& tangent);
  // As Mathf::SmoothDamp, on the vector; without deltaTime, Time::deltaTime().
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity);
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
constexpr Vector3 operator-(const Vector3& a) { return Vector3(-a.x, -a.y, -a.z); }
constexpr Vector3 operator*(const Vector3& a, float d) { return Vector3(a.x * d, a.y * d, a.z * d); }
constexpr Vector3 operator*(float d, const Vector3& a) { return Vector3(a.x * d, a.y * d, a.z * d); }
constexpr Vector3 operator/(const Vector3& a, float d) { return Vector3(a.x / d, a.y / d, a.z / d); }
// Component-wise, as Vector3::Scale. (Also keeps a * b on two Vector3s from silently going
// through the Vector2 conversion.)
constexpr Vector3 operator*(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
constexpr Vector3 operator/(const Vector3& a, const Vector3& b) { return Vector3(a.x / b.x, a.y / b.y, a.z / b.z); }
// Tolerant: see the top of this file.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
