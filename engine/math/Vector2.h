/*
 * Does 2D arithmetic on a plain pair of floats held by value. No length is cached, so x and y may
 * be written directly at any time. Component arithmetic is constexpr, while whatever needs a
 * square root or arc cosine is not. The helpers that divide by a length check for zero first, but
 * the division operators leave that to the caller. SmoothDamp is the one operation that carries
 * state between calls, and that state belongs to the caller, who passes the same velocity variable
 * each step.
 */
#pragma once
// A 2D vector (screen points, interface positions, 2D directions).
//
// == and != are tolerant,: two vectors are equal when their
// distance is below 1e-5. That suits gameplay checks; it is not transitive, so do not hash on it.
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  static constexpr float kEpsilon = 0.00001f;
  // Limit for the product of two lengths in Angle, far below kEpsilon: two vectors of length 1e-6
  // normalize to zero yet still have an angle, as their product is 1e-12.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  // Returns a reference, so v[0] = 2 writes x. An index other than 0 or 1 throws, and in a
  // constant expression fails to compile.
  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Vector2 index");
    }
  }
  constexpr float operator[](int i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Vector2 index");
    }
  }

  constexpr void Set(float nx, float ny) { x = nx; y = ny; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Unit length; a vector too short to have a direction (zero included) gives zero.
  Vector2 normalized() const {
    float m = magnitude();
    return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }
  // Changes this vector in place; the static Scale with two arguments returns the product and
  // leaves both inputs alone.
  constexpr void Scale(const Vector2& s) { x *= s.x; y *= s.y; }

  constexpr Vector2& operator+=(const Vector2& b) { x += b.x; y += b.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& b) { x -= b.x; y -= b.y; return *this; }
  constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
  constexpr Vector2& operator*=(const Vector2& b) { x *= b.x; y *= b.y; return *this; }
  // Zero components in b are not checked for and give infinity or NaN.
  constexpr Vector2& operator/=(const Vector2& b) { x /= b.x; y /= b.y; return *this; }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  // t is not limited, so values outside [0, 1] extrapolate: from 2 to 4 with t = 1.5 gives 5.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y;
    float sq = dx * dx + dy * dy;
    // Returning target itself makes the arrival exact and keeps a zero distance out of the
    // division below. A negative maxDistanceDelta skips the range test and moves away from target.
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float d = std::sqrt(sq);
    // From (0, 0) towards (3, 4) with a step of 2, d is 5 and the result is (1.2, 1.6).
    return Vector2(current.x + dx / d * maxDistanceDelta, current.y + dy / d * maxDistanceDelta);
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    // One square root of the product gives both lengths multiplied together, so neither input has
    // to be normalized.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0;
    // Rounding can take the quotient slightly outside [-1, 1], where acos gives NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Signed angle in degrees, (-180, 180]: positive counter-clockwise (from +x towards +y).
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: (1, 0) to (0, 1) gives 1, hence +90, and the
    // reverse gives -90. Opposite vectors give 0, which counts as positive, hence 180.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves the square root for vectors that are already short enough. maxLength
    // is expected to be non-negative, since squaring loses its sign.
    if (sq > maxLength * maxLength) {
      float m = std::sqrt(sq);
      return Vector2(v.x / m * maxLength, v.y / m * maxLength);
    }
    return v;
  }
  // Projection of v on the line of onNormal; zero when onNormal is zero.
  static constexpr Vector2 Project(const Vector2& v, const Vector2& onNormal) {
    float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return Vector2();
    // Dividing by the squared length lets onNormal have any length: (3, 4) on (2, 0) gives d = 6 /
    // 4 = 1.5 and the result (3, 0).
    float d = Dot(v, onNormal) / sq;
    return Vector2(onNormal.x * d, onNormal.y * d);
  }
  // inNormal must have unit length, as nothing here divides by it. (1, -1) against (0, 1) gives f
  // = 2 and the result (1, 1).
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    float f = -2.0f * Dot(inNormal, inDirection);
    return Vector2(f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y);
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return Vector2(-v.y, v.x); }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return Vector2(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y));
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return Vector2(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
  // As Mathf::SmoothDamp, on the vector; without deltaTime, Time::deltaTime().
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed = Mathf::Infinity);
};

// The constants are defined out here because Vector2 is still incomplete inside its own body;
// inline lets several source files include the definitions.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }
constexpr Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
constexpr Vector2 operator*(const Vector2& a, float d) { return Vector2(a.x * d, a.y * d); }
constexpr Vector2 operator*(float d, const Vector2& a) { return Vector2(a.x * d, a.y * d); }
constexpr Vector2 operator/(const Vector2& a, float d) { return Vector2(a.x / d, a.y / d); }
// Component-wise, as Vector2::Scale.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return Vector2(a.x / b.x, a.y / b.y); }
// Tolerant: see the top of this file.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  // Compares squares to avoid a square root. With x at 0, 8e-6 and 1.6e-5, neighbours are equal
  // but the outer two are not. Infinities subtract to NaN, so positiveInfinity does not equal
  // itself.
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
