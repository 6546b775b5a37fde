/*
 * Lets the maths tests compare floats with a tolerance and still read the values when they differ.
 * The stream operators sit in namespace engine so that lookup by argument type finds them from
 * inside GoogleTest. Each check returns an AssertionResult, so it is used inside EXPECT_TRUE,
 * which prints the message built here.
 */
#pragma once
// Near-equality checks for the maths tests, printing both sides on failure.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Math.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& o, const Vector2& v) { return o << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& o, const Vector3& v) {
  return o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& o, const Vector4& v) {
  return o << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& o, const Quaternion& q) {
  return o << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& o, const Color& c) {
  return o << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace mathtest {

// The tolerance applies to the straight-line distance, not to each component. A NaN distance
// fails, since no comparison with NaN holds.
inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
  if (engine::Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " (distance " << engine::Vector3::Distance(a, b) << ")";
}
inline ::testing::AssertionResult Near(const engine::Vector2& a, const engine::Vector2& b, float tol = 1e-4f) {
  if (engine::Vector2::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}
// Same rotation (q and -q alike), within tolDegrees.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tolDegrees = 0.01f) {
  // Compared by angle because a quaternion and its negation have different components but turn
  // things the same way.
  float angle = engine::Quaternion::Angle(a, b);
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " (" << angle << " degrees apart)";
}
inline ::testing::AssertionResult Near(const engine::Color& a, const engine::Color& b, float tol = 1e-4f) {
  // Unlike the vector checks, each channel is judged on its own, so four small differences don't
  // add up. Alpha counts as well.
  if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
      std::fabs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace mathtest
