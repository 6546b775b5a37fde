/*
 * Checks the engine's quaternions against hand-worked turns, against one another's constructors
 * and against the rotation matrix. Angles go in and come out in degrees. A quaternion and its
 * negation are the same rotation, so results are mostly judged by the vectors they turn or through
 * SameRotation, and single components are read just where the exact value matters. The tables hold
 * the awkward inputs, such as gimbal lock, opposite vectors and zero lengths, and the loops print
 * the failing row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

TEST(Quaternion, DefaultIsIdentity) {
  Quaternion q;
  // Read by itself because == also accepts the negated quaternion: (0, 0, 0, -1) would pass the
  // next line.
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q, Quaternion::identity);
  EXPECT_TRUE(Near(q * Vector3(1, 2, 3), Vector3(1, 2, 3)));
}

// Each row turns a basis vector by a quarter or half turn, so the expected vector can be read off
// by hand. A flipped sign in one axis shows up as the opposite vector: a yaw of 90 must take
// forward to right, never to left.
TEST(Quaternion, SingleAxisTurnsAreLeftHanded) {
  const struct {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right, seen from above clockwise
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{0, 90, 0}, Vector3::right, Vector3::back},
      {{90, 0, 0}, Vector3::forward, Vector3::down},  // pitch down
      {{-90, 0, 0}, Vector3::forward, Vector3::up},
      {{90, 0, 0}, Vector3::up, Vector3::forward},
      {{0, 0, 90}, Vector3::right, Vector3::up},  // roll
      {{0, 0, 90}, Vector3::up, Vector3::left},
      {{0, 180, 0}, Vector3::forward, Vector3::back},
      {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << c.euler;
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 cases[] = {{30, 45, 60}, {10, 200, -30}, {-80, 15, 170}, {90, 30, 40}, {0, 0, 90}, {45, 0, 45}};
  for (const auto& e : cases) {
    // The rightmost factor reaches the vector first, so this product rolls, then pitches, then
    // yaws. For (90, 0, 90) the roll takes right to up and the pitch takes up to forward; pitching
    // first would leave right where it is, and the roll would then end at up.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                          Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    // The same as turning a vector step by step.
    Vector3 v(0.3f, -0.5f, 0.8f);
    Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::up) *
                       (Quaternion::AngleAxis(e.x, Vector3::right) * (Quaternion::AngleAxis(e.z, Vector3::forward) * v));
    EXPECT_TRUE(Near(Quaternion::Euler(e) * v, stepwise)) << e;
  }
  // Concretely: roll first, then pitch: the rolled right vector is pitched about the world x.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
}

// Read-back angles lie in [0, 360), so -30 comes back as 330. At a pitch of 90 only yaw minus roll
// is left: (90, 50, 20) reads as yaw 30, roll 0, and (90, 0, 30) as yaw -30, which wraps to 330.
TEST(Quaternion, EulerReadBackInRange) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, 720 + 10, 0}, {0, 10, 0}},
      {{10, 370, -10}, {10, 10, 350}},
      {{0, 90, 0}, {0, 90, 0}},
      {{0, 270, 0}, {0, 270, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{0, 0, 180}, {0, 0, 180}},
      {{180, 0, 0}, {0, 180, 180}},  // the same rotation, pitch kept within +-90
      {{89, 20, 30}, {89, 20, 30}},
      {{-89, 20, 30}, {271, 20, 30}},
      // Gimbal lock: pitch at +-90 folds the roll into the yaw (y - z at +90, y + z at -90).
      {{90, 0, 0}, {90, 0, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 0, 30}, {90, 330, 0}},
      {{90, 50, 20}, {90, 30, 0}},
      {{-90, 50, 20}, {270, 70, 0}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.eulerAngles();
    EXPECT_TRUE(Near(e, c.out, 2e-3f)) << c.in << " read back " << e << ", expected " << c.out;
    // Needed beside the table check, since in and out may differ and still be one rotation, as
    // (180, 0, 0) and (0, 180, 180) are.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.in;
    // The upper bound is strict: an angle that rounds up to 360 has to come back as 0.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f) << c.in;
      EXPECT_LT(e[i], 360.0f) << c.in;
    }
  }
}

// The pitch step of 7.5 is exact in float, so the sweep lands right on -90 and 90 as well as
// beside them.
TEST(Quaternion, EulerRoundTripsEverywhere) {
  // Every read-back, near the poles too, stands for the same rotation.
  for (float x = -180; x <= 180; x += 7.5f)
    for (float y = -180; y <= 360; y += 22.5f)
      for (float z = -90; z <= 180; z += 30) {
        Quaternion q = Quaternion::Euler(x, y, z);
        // ASSERT rather than EXPECT: a broken conversion would otherwise report up to 12250
        // combinations.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f)) << x << " " << y << " " << z;
      }
  // The sine of 89.99 degrees is about 1 - 1.5e-8, which rounds to 1 in float. Pitches this close
  // can't be told from the pole by their sine, yet the rebuilt rotation must still match.
  const float nearPole[] = {89.99f, 89.999f, 90.001f, -89.99f, -89.999f, 90.0001f};
  for (float x : nearPole) {
    Quaternion q = Quaternion::Euler(x, 40, 25);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f)) << x;
  }
}

TEST(Quaternion, LookRotation) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero, Vector3::right), Quaternion::identity);
  const struct {
    Vector3 forward, up;
  } cases[] = {
      {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up}, {Vector3(1, 2, 3), Vector3::up},
      {Vector3(-4, 0.5f, -1), Vector3::up}, {Vector3::forward, Vector3::right}, {Vector3(0, -1, 1), Vector3(0, 2, 0)},
      {Vector3::back, Vector3::up},
  };
  // Forward leaves the roll open and up settles it. For forward (0, -1, 1) and up (0, 2, 0) the
  // turned up is (0, 0.707, 0.707): perpendicular to forward, and leaning towards the given up
  // with a dot of 1.414. Neither input needs unit length.
  for (const auto& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized())) << c.forward;
    Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0, 1e-5f) << c.forward;
    EXPECT_GE(Vector3::Dot(up, c.up), 0.0f) << c.forward;  // as upright as it can be
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, c.up), 0, 1e-5f) << c.forward;  // no roll
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
  // Up parallel to forward: still points forward.
  for (const Vector3& f : {Vector3::up, Vector3::down, Vector3(0, 5, 0)}) {
    // With up along forward their cross product is zero and no roll is preferred, so just the
    // direction and the unit length are checked.
    Quaternion q = Quaternion::LookRotation(f, Vector3::up);
    EXPECT_TRUE(Near(q * Vector3::forward, f.normalized())) << f;
    EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
  }
}

TEST(Quaternion, FromToRotation) {
  const struct {
    Vector3 from, to;
  } cases[] = {
      {Vector3::forward, Vector3::right}, {Vector3::up, Vector3(1, 1, 1)}, {Vector3(2, 0, 0), Vector3(0, 0, 3)},
      {Vector3::forward, Vector3::back},  {Vector3::right, Vector3::left}, {Vector3::up, Vector3::down},
      {Vector3::forward, Vector3::forward}, {Vector3(1, 2, 3), Vector3(-1, -2, -3)},
  };
  for (const auto& c : cases) {
    // Opposite vectors have no single axis between them, so the test asks where the vector ends up
    // and not which quaternion came back.
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
    // Equal angles mean the shortest turn: one with an added twist about the target would also
    // carry from onto to, but through a larger angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

// The 270 degree row must come back as 270 and not as 90 about the opposite axis. Its w is
// cos(135), about -0.707, so neither direction may flip the sign to make w positive.
TEST(Quaternion, AngleAxisAndToAngleAxis) {
  const struct {
    float angle;
    Vector3 axis;
  } cases[] = {{90, Vector3::up}, {30, Vector3(1, 1, 0)}, {180, Vector3::right}, {270, Vector3::forward},
               {1, Vector3(0.2f, -3, 1)}};
  for (const auto& c : cases) {
    Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
    float angle;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_TRUE(Near(axis, c.axis.normalized())) << axis;
  }
  // Starts at -1 so that an output left unwritten fails the check for 0. Identity has no axis of
  // its own and reports right.
  float angle = -1;
  Vector3 axis;
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::right);
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
  // Non-unit axes are normalised.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(40, Vector3(0, 7, 0)), Quaternion::Euler(0, 40, 0)));
}

TEST(Quaternion, RotateMatchesMatrix) {
  const Vector3 eulers[] = {{0, 0, 0}, {30, 45, 60}, {90, 0, 0}, {-20, 170, 35}, {0, 0, 180}, {123, -45, 270}};
  const Vector3 vectors[] = {Vector3::forward, Vector3(1, 2, 3), Vector3(-0.5f, 4, 0.25f)};
  for (const auto& e : eulers) {
    Quaternion q = Quaternion::Euler(e);
    Matrix4x4 m = Matrix4x4::Rotate(q);
    for (const auto& v : vectors) {
      // Without translation a direction and a point turn alike, so both matrix calls must agree
      // with the quaternion.
      EXPECT_TRUE(Near(q * v, m.MultiplyVector(v))) << e << " " << v;
      EXPECT_TRUE(Near(q * v, m.MultiplyPoint(v))) << e << " " << v;
    }
    EXPECT_TRUE(SameRotation(m.rotation(), q)) << e;
  }
}

TEST(Quaternion, InverseAndComposition) {
  const Vector3 eulers[] = {{30, 45, 60}, {90, 10, 0}, {-170, 3, 45}};
  for (const auto& e : eulers) {
    Quaternion q = Quaternion::Euler(e);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity)) << e;
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity)) << e;
    Vector3 v(1, -2, 0.5f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v)) << e;
  }
  Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
  // (a * b) * v == a * (b * v): b first.
  EXPECT_TRUE(Near((a * b) * Vector3::forward, a * (b * Vector3::forward)));
  // b pitches forward to down, and a's yaw leaves down alone. In the other order a yaws forward to
  // right, which b's pitch about x leaves alone.
  EXPECT_TRUE(Near((a * b) * Vector3::forward, Vector3::down));
  EXPECT_TRUE(Near((b * a) * Vector3::forward, Vector3::right));
  Quaternion c = a;
  // Multiplies on the right, so the new factor acts before what c already held.
  c *= b;
  EXPECT_EQ(c, a * b);
}

// The tolerance lies between a difference of 0.01 degrees, which counts as equal, and one of 1
// degree, which doesn't.
TEST(Quaternion, EqualityIsSignBlindAndTolerant) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  Quaternion neg(-q.x, -q.y, -q.z, -q.w);
  EXPECT_TRUE(q == neg);
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
}

TEST(Quaternion, AngleSlerpLerpRotateTowards) {
  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  // The dot of these two is cos(0.005 degrees), about 1 - 4e-9, which is 1 in float. An angle
  // taken from its arc cosine would read 0 and miss the tolerance.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);  // small angles are exact
  EXPECT_NEAR(Quaternion::Angle(b, b), 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Slerp clamps t to 1, while SlerpUnclamped carries on past b: 1.5 * 90 = 135.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.5f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 135, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0), a));
  // Slerp goes the short way even when the quaternions have opposite signs.
  Quaternion farSide = Quaternion::Euler(0, 350, 0);
  Quaternion flipped(-farSide.x, -farSide.y, -farSide.z, -farSide.w);
  // Halfway between yaws 10 and 350 lies 0 on the short arc of 20 degrees, but 180 on the long
  // one.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), flipped, 0.5f), a));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
  // The step is a limit in degrees: 300 stops at b, 90 away. The next line has no distance left to
  // cover and must still return b.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 300), b));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(b, b, 5), b));
  // Slerp keeps unit length.
  Quaternion s = Quaternion::Slerp(Quaternion::Euler(10, 20, 30), Quaternion::Euler(-50, 100, 3), 0.3f);
  EXPECT_NEAR(Quaternion::Dot(s, s), 1, 1e-5f);
}

TEST(Quaternion, NormaliseZeroGivesIdentity) {
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity);
  Quaternion q(0, 0, 0, 2);
  q.Normalize();
  // Exact, because the tolerant == could hide a length slightly off 1.
  EXPECT_EQ(q.w, 1.0f);
  Quaternion r = Quaternion(1, 1, 1, 1).normalized();
  EXPECT_NEAR(r.x, 0.5f, 1e-6f);
}

}  // namespace
