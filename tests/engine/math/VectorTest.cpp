/*
 * Checks the vector types with small numbers that can be worked out by hand: arithmetic, products,
 * angles, interpolation, damping and conversions. Vector == allows a small tolerance, so tests
 * that need an exact value compare single components, and those with larger rounding use Near or
 * EXPECT_NEAR. Degenerate input such as a zero vector must give a defined result rather than NaN.
 * The static_asserts at the end check constant evaluation and memory layout at compile time.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

namespace {

TEST(Vector3, ArithmeticAndConstants) {
  Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, Vector3(5, 7, 9));
  EXPECT_EQ(b - a, Vector3(3, 3, 3));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
  EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
  EXPECT_EQ(b / 2.0f, Vector3(2, 2.5f, 3));
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, 10, 18));
  EXPECT_EQ(a * b, Vector3(4, 10, 18));
  Vector3 c = a;
  c.Scale(b);
  EXPECT_EQ(c, Vector3(4, 10, 18));
  // Runs the compound operators in a chain from (4, 10, 18): (5, 12, 21), (1, 7, 15), (2, 14, 30),
  // then (0.5, 3.5, 7.5).
  c += a;
  c -= b;
  c *= 2;
  c /= 4;
  EXPECT_EQ(c, Vector3(0.5f, 3.5f, 7.5f));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[2], 3);
  c[1] = 9;
  EXPECT_EQ(c.y, 9);
  // Indexing is bounds-checked and throws; the cast marks the unused result as intended.
  EXPECT_THROW((void)a[3], std::out_of_range);
  EXPECT_EQ(Vector3::zero, Vector3(0, 0, 0));
  EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
  EXPECT_EQ(Vector3::up, -Vector3::down);
  EXPECT_EQ(Vector3::right, -Vector3::left);
  EXPECT_EQ(Vector3::forward, Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::back, Vector3(0, 0, -1));
}

// The limit lies between 5e-6 and 2e-5. Both offsets are well above the float spacing near 1,
// about 1.2e-7, so they survive the addition.
TEST(Vector3, EqualityIsTolerant) {
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));
  EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 5e-6f));
  EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.0001f));
}

TEST(Vector3, CrossIsLeftHanded) {
  // The usual formula; read in a left-handed world.
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  // 1 * 4 - 2 * 5 + 3 * 6 = 12.
  EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12);
}

// Lengths up to about 1.4e-6 count as zero. Dividing by them would blow rounding noise up into a
// unit vector with a meaningless direction.
TEST(Vector3, NormalisingZeroGivesZero) {
  const Vector3 cases[] = {Vector3(0, 0, 0), Vector3(1e-7f, 0, 0), Vector3(0, -1e-6f, 1e-6f)};
  for (const auto& v : cases) {
    EXPECT_EQ(v.normalized(), Vector3::zero) << v;
    Vector3 w = v;
    w.Normalize();
    // Exact, since == would accept the tiny input left unchanged as zero.
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
  }
  EXPECT_EQ(Vector2().normalized(), Vector2::zero);
  EXPECT_EQ(Vector4().normalized(), Vector4::zero);
  EXPECT_NEAR(Vector3(3, 4, 12).normalized().magnitude(), 1.0f, 1e-6f);
  EXPECT_EQ(Vector3(0, 0, 5).normalized(), Vector3::forward);
  EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
  EXPECT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
  EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
}

TEST(Vector3, Angle) {
  const struct {
    Vector3 a, b;
    float angle;
  } cases[] = {
      {Vector3::forward, Vector3::right, 90},
      {Vector3::forward, Vector3::forward * 3, 0},
      {Vector3::forward, Vector3::back, 180},
      {Vector3(1, 0, 1), Vector3::forward, 45},
      {Vector3::up, Vector3(0, -1, 1), 135},
      {Vector3::zero, Vector3::forward, 0},  // no direction, no angle
      {Vector3::forward, Vector3::zero, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.angle, 1e-3f) << c.a << " " << c.b;
}

// The sign is that of Dot(axis, Cross(from, to)). Forward to up has the cross product (-1, 0, 0),
// which is against right, hence -90. Forward to back has a zero cross product, and the half turn
// counts as positive.
TEST(Vector3, SignedAngle) {
  const struct {
    Vector3 from, to, axis;
    float angle;
  } cases[] = {
      {Vector3::forward, Vector3::right, Vector3::up, 90},  // a right turn, seen from above, is positive
      {Vector3::forward, Vector3::left, Vector3::up, -90},
      {Vector3::forward, Vector3::right, Vector3::down, -90},
      {Vector3::forward, Vector3::up, Vector3::right, -90},  // pitching up is negative about right
      {Vector3::forward, Vector3::down, Vector3::right, 90},
      {Vector3::forward, Vector3::forward, Vector3::up, 0},
      {Vector3::forward, Vector3::back, Vector3::up, 180},  // the sign of 0 is +1
      {Vector3(1, 0, 1), Vector3(-1, 0, 1), Vector3::up, -90},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f) << c.from << " -> " << c.to;
}

// In the plane the sign follows a.x * b.y - a.y * b.x: right to up gives 1, so +90, and right to
// (1, -1) gives -1, so -45.
TEST(Vector2, AngleAndSignedAngle) {
  const struct {
    Vector2 a, b;
    float angle, signedAngle;
  } cases[] = {
      {Vector2::right, Vector2::up, 90, 90},        // counter-clockwise is positive
      {Vector2::up, Vector2::right, 90, -90},
      {Vector2::right, Vector2(1, 1), 45, 45},
      {Vector2::right, Vector2(1, -1), 45, -45},
      {Vector2::right, Vector2::left, 180, 180},
      {Vector2::right, Vector2::right, 0, 0},
      {Vector2::zero, Vector2::up, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector2::Angle(c.a, c.b), c.angle, 1e-3f) << c.a << " " << c.b;
    EXPECT_NEAR(Vector2::SignedAngle(c.a, c.b), c.signedAngle, 1e-3f) << c.a << " " << c.b;
  }
}

TEST(Vector3, LerpMoveTowardsClampMagnitude) {
  Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 0, 0));
  // Lerp clamps t to the range 0 to 1; LerpUnclamped below extrapolates to 20.
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 3), Vector3(3, 0, 0));
  // A step longer than the distance lands on the target instead of passing it. The next line
  // starts at the target, where there is no direction to move in.
  EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b);
  EXPECT_EQ(Vector3::MoveTowards(b, b, 1), b);
  EXPECT_EQ(Vector3::MoveTowards(a, b, -1), Vector3(-1, 0, 0));  // a negative step goes away
  // Length 5 cut to 2.5 halves every component; a vector already within the limit stays as it is.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
  EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 10), 4), Vector2(0, 4));
  EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, 10), 1), Vector2(0, 1));
  EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
  EXPECT_NEAR(Vector3::Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f, 1e-6f);
}

TEST(Vector3, ProjectReflectMinMax) {
  // The normal needn't be unit length: dot 8 over squared length 4 gives 2, and 2 * (0, 2, 0) =
  // (0, 4, 0).
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  // A zero normal has no direction, so the projection is zero and ProjectOnPlane removes nothing.
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero), Vector3::zero);
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::zero), Vector3(3, 4, 5));
  // v - 2 * Dot(v, n) * n with a dot of -1 adds 2 to y.
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6));
  EXPECT_EQ(Vector2::Min(Vector2(1, 5), Vector2(4, 2)), Vector2(1, 2));
  EXPECT_EQ(Vector2::Max(Vector2(1, 5), Vector2(4, 2)), Vector2(4, 5));
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
  EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
  EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

TEST(Vector3, SlerpAndRotateTowards) {
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 0.5f), Vector3(1, 0, 1).normalized()));
  // Direction and length are interpolated separately: 45 degrees round, with length 3 halfway from
  // 2 to 4. A straight Lerp would give (2, 0, 1).
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward * 2, Vector3::right * 4, 0.5f),
                   Vector3(1, 0, 1).normalized() * 3));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right));
  // Opposite vectors still turn, through some perpendicular.
  Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  // Many perpendiculars would do, so only the length and the right angle are checked.
  EXPECT_NEAR(half.magnitude(), 1, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(half, Vector3::forward), 0, 1e-5f);
  // The turn limit is in radians and the last argument limits the change of length: 1 may grow by
  // 0.5 towards 2, giving 1.5.
  Vector3 r = Vector3::RotateTowards(Vector3::forward, Vector3::right * 2, 45 * engine::Mathf::Deg2Rad, 0.5f);
  EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 45, 1e-3f);
  EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10, 10), Vector3::right));
}

TEST(Vector3, OrthoNormalize) {
  Vector3 n(0, 3, 0), t(1, 1, 0);
  // Changes both arguments in place. n becomes up, then t loses its part along n: (1, 1, 0) - (0,
  // 1, 0) = (1, 0, 0).
  Vector3::OrthoNormalize(n, t);
  EXPECT_EQ(n, Vector3::up);
  EXPECT_EQ(t, Vector3::right);
  Vector3 n2(0, 0, 2), t2(0, 0, 5);  // parallel: any perpendicular
  Vector3::OrthoNormalize(n2, t2);
  EXPECT_NEAR(t2.magnitude(), 1, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(n2, t2), 0, 1e-5f);
}

TEST(Vector3, SmoothDampConverges) {
  Vector3 v, x;
  Vector3 target(10, -5, 2);
  float lastDistance = Vector3::Distance(x, target);
  // v carries the speed from one step to the next. 600 steps of 1/60 are 10 seconds, 40 times the
  // smoothing time.
  for (int i = 0; i < 600; ++i) {
    x = Vector3::SmoothDamp(x, target, v, 0.25f, engine::Mathf::Infinity, 1.0f / 60.0f);
    float d = Vector3::Distance(x, target);
    // The distance may never grow, which rules out overshooting and swinging back.
    ASSERT_LE(d, lastDistance + 1e-5f);
    lastDistance = d;
  }
  EXPECT_TRUE(Near(x, target, 1e-3f));
  Vector2 v2, x2;
  // The speed limit of 1 makes the distance of 5 take at least 5 of the 10 seconds.
  for (int i = 0; i < 600; ++i) x2 = Vector2::SmoothDamp(x2, Vector2(3, 4), v2, 0.25f, 1.0f, 1.0f / 60.0f);
  EXPECT_TRUE(Near(x2, Vector2(3, 4), 1e-3f));
  // The speed limit holds.
  v2 = Vector2();
  // At most speed 2 for 0.1 seconds, so 0.2, however far the target is.
  x2 = Vector2::SmoothDamp(Vector2(), Vector2(100, 0), v2, 0.1f, 2.0f, 0.1f);
  EXPECT_LE(x2.magnitude(), 0.2f + 1e-4f);
}

TEST(Vector3, ConversionsWithVector2AndVector4) {
  Vector3 v3 = Vector2(1, 2);
  EXPECT_EQ(v3, Vector3(1, 2, 0));
  Vector2 v2 = Vector3(4, 5, 6);
  EXPECT_EQ(v2, Vector2(4, 5));
  // w becomes 0, so a matrix treats the result as a direction and ignores its translation.
  Vector4 v4 = Vector3(1, 2, 3);
  EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
  // Drops w without dividing by it: 7, 8, 9 and not 0.7, 0.8, 0.9.
  Vector3 back = Vector4(7, 8, 9, 10);
  EXPECT_EQ(back, Vector3(7, 8, 9));
  EXPECT_EQ(Vector4(1, 2, 3, 4) + Vector4(1, 1, 1, 1), Vector4(2, 3, 4, 5));
  EXPECT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4::one), 10);
  EXPECT_EQ(Vector4(0, 0, 3, 4).magnitude(), 5);
  EXPECT_EQ(Vector4::Lerp(Vector4::zero, Vector4(2, 2, 2, 2), 0.5f), Vector4::one);
  EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4);
}

// Compiles only if the constants, Dot, Cross and == can all be evaluated at compile time.
static_assert(Vector3::Dot(Vector3::up, Vector3::up) == 1, "constants and Dot are constexpr");
static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
static_assert(sizeof(Vector3) == 3 * sizeof(float), "no padding: vertex arrays rely on it");
static_assert(sizeof(Vector2) == 2 * sizeof(float));
static_assert(sizeof(Vector4) == 4 * sizeof(float));

}  // namespace
