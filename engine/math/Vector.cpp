// The longer Vector2 / Vector3 functions.
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Shared by Vector2 and Vector3 (Game Programming Gems 4, 1.10, on a vector): the spring acts
// along the offset, and the speed limit on its length.
template <typename V>
V SmoothDampVector(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negated test so that a NaN deltaTime also returns here, leaving velocity
  // untouched.
  if (!(deltaTime > 0)) return current;
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial approximation of e^-x: at x = 1 it gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  V originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.sqrMagnitude();
  // Shortens the offset without turning it. An infinite maxSpeed makes the right side infinite, so
  // the limit never applies.
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  // The spring pulls towards this possibly nearer point; originalTo keeps the real goal for the
  // overshoot test.
  target = current - change;
  V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  V output = target + (change + temp) * exp;
  // Never overshoot.
  if (V::Dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = V();
  }
  return output;
}

// Any unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
  // Parallel vectors have a zero cross product, so the Y axis takes over once n nears the X axis:
  // at |n.x| = 0.9, |n.y| is at most 0.44.
  Vector3 p = Mathf::Abs(n.x) < 0.9f ? Vector3::Cross(Vector3(1, 0, 0), n) : Vector3::Cross(Vector3(0, 1, 0), n);
  return p.normalized();
}

}  // namespace

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < kEpsilon || mb < kEpsilon) return LerpUnclamped(a, b, t);
  Vector3 da = a / ma, db = b / mb;
  // Rounding can push the dot product just past 1, where acos returns NaN.
  float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
  float length = ma + (mb - ma) * t;
  if (dot > 1.0f - 1e-6f) return LerpUnclamped(da, db, t).normalized() * length;
  // The part of db at right angles to da. Opposite vectors leave no such part, so any
  // perpendicular serves.
  Vector3 ortho = dot < -1.0f + 1e-6f ? AnyPerpendicular(da) : (db - da * dot).normalized();
  float angle = std::acos(dot) * t;
  // With a = (1, 0, 0), b = (0, 3, 0) and t = 0.5 the length is 2 and the angle 45 degrees, giving
  // about (1.41, 1.41, 0).
  return (da * std::cos(angle) + ortho * std::sin(angle)) * length;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float mc = current.magnitude(), mt = target.magnitude();
  if (mc < kEpsilon || mt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 dc = current / mc, dt = target / mt;
  float dot = Mathf::Clamp(Dot(dc, dt), -1.0f, 1.0f);
  float length = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
  if (dot > 1.0f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 ortho = dot < -1.0f + 1e-6f ? AnyPerpendicular(dc) : (dt - dc * dot).normalized();
  // Capped at the angle that remains, so a large step stops at the target's direction.
  float angle = Mathf::Min(maxRadiansDelta, std::acos(dot));
  return (dc * std::cos(angle) + ortho * std::sin(angle)).normalized() * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  normal = normal.normalized();
  if (normal == Vector3()) normal = Vector3(1, 0, 0);
  // Relies on normal having unit length by now; a tangent parallel to it comes out zero and is
  // replaced below.
  tangent = (tangent - Project(tangent, normal)).normalized();
  if (tangent == Vector3()) tangent = AnyPerpendicular(normal);
}

}  // namespace engine
