/*
 * Does arithmetic on four floats held by value, treating w as an ordinary component throughout: it
 * counts in lengths, dot products, distances and equality. Nothing here divides by w or gives it a
 * special meaning, so callers choose it when they build the vector and deal with it before they
 * drop it. The conversions to and from the smaller vectors are implicit, which is why the
 * operators are spelled out for Vector4 itself.
 */
#pragma once
// A 4D vector (homogeneous points, shader parameters).
//
// == and != are tolerant: equal when the distance is below 1e-5.
// Converts implicitly from Vector2/Vector3 (missing parts 0) and to them (parts dropped).
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0), w(0) {}
  // w becomes 0, so a 4x4 matrix applied to the result would not translate it. For a homogeneous
  // point, use the constructor that takes w and pass 1.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0) {}  // NOLINT: implicit on purpose
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y), z(0), w(0) {}    // NOLINT: implicit on purpose
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  constexpr operator Vector3() const { return Vector3(x, y, z); }  // NOLINT: implicit on purpose
  constexpr operator Vector2() const { return Vector2(x, y); }     // NOLINT: implicit on purpose

  static const Vector4 zero;
  static const Vector4 one;
  static const Vector4 positiveInfinity;
  static const Vector4 negativeInfinity;

  // Returns a reference so that components can be assigned by index; anything outside 0 to 3
  // throws rather than reading past the struct.
  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Vector4 index");
    }
  }
  constexpr float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Vector4 index");
    }
  }

  constexpr void Set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit length; a vector too short to have a direction (zero included) gives zero.
  Vector4 normalized() const {
    // w is part of the length, so (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8). To normalize only x, y
    // and z, convert to Vector3 first.
    float m = magnitude();
    return m > kEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
  }
  void Normalize() { *this = normalized(); }
  constexpr void Scale(const Vector4& s) { x *= s.x; y *= s.y; z *= s.z; w *= s.w; }

  constexpr Vector4& operator+=(const Vector4& b) { x += b.x; y += b.y; z += b.z; w += b.w; return *this; }
  constexpr Vector4& operator-=(const Vector4& b) { x -= b.x; y -= b.y; z -= b.z; w -= b.w; return *this; }
  constexpr Vector4& operator*=(float d) { x *= d; y *= d; z *= d; w *= d; return *this; }
  // A zero d is not caught and yields infinity or NaN components.
  constexpr Vector4& operator/=(float d) { x /= d; y /= d; z /= d; w /= d; return *this; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) {
    // Builds the difference by component because the free operator- is declared only after the
    // struct.
    Vector4 d(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    return d.magnitude();
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
  }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    float sq = d.sqrMagnitude();
    // A target within reach is returned as is, so repeated calls settle on it exactly; the sq == 0
    // case also prevents a division by zero.
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    // The share of the remaining offset to cover: with a target 10 away and a step of 4, s is 0.4.
    // A negative step gives a negative share and moves away.
    float s = maxDistanceDelta / std::sqrt(sq);
    return Vector4(current.x + d.x * s, current.y + d.y * s, current.z + d.z * s, current.w + d.w * s);
  }
  static constexpr Vector4 Project(const Vector4& a, const Vector4& b) {
    float sq = Dot(b, b);
    // A b too short to define a line gives zero instead of a division by almost nothing.
    if (sq < Mathf::Epsilon) return Vector4();
    // b need not have unit length: a = (1, 2, 3, 4) on b = (0, 0, 0, 2) gives d = 8 / 4 = 2 and
    // the result (0, 0, 0, 4).
    float d = Dot(a, b) / sq;
    return Vector4(b.x * d, b.y * d, b.z * d, b.w * d);
  }
  // Each component is chosen separately, so the result can mix parts of both inputs.
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return Vector4(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w));
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return Vector4(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w));
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
  }
};

// Defined after the struct because a constexpr object needs a complete type.
inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Both operands must be Vector4. Adding a Vector3 is ambiguous, since each type converts to the
// other, so convert one side explicitly.
constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
// Must stay above operator==, which uses it; otherwise a - b there would find only the Vector2 and
// Vector3 versions, reached by conversion.
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
constexpr Vector4 operator-(const Vector4& a) { return Vector4(-a.x, -a.y, -a.z, -a.w); }
constexpr Vector4 operator*(const Vector4& a, float d) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
constexpr Vector4 operator*(float d, const Vector4& a) { return Vector4(a.x * d, a.y * d, a.z * d, a.w * d); }
constexpr Vector4 operator/(const Vector4& a, float d) { return Vector4(a.x / d, a.y / d, a.z / d, a.w / d); }
// Component-wise, as Vector4::Scale (and so that it never goes through a conversion).
constexpr Vector4 operator*(const Vector4& a, const Vector4& b) { return Vector4::Scale(a, b); }
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  // A point with w = 1 and a direction with w = 0 differ even when x, y and z match. Any NaN
  // component makes the comparison false.
  return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace engine
