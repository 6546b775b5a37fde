/*
 * Checks the scalar maths helpers: wrapping and angles, rounding, interpolation, damping, powers
 * of two and noise. Most tests feed small tables or single calls with hand-worked results,
 * choosing ties, negative input, zero and equal ends, where such functions tend to differ. The
 * damping tests instead run many steps, passing the velocity variable back in each time, and the
 * noise test samples a long line of points. The last test also fixes the return types for mixed
 * arguments at compile time.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

// Two arguments and a result; what a and b stand for depends on the test that uses the table.
struct Case3 {
  float a, b, expected;
};

// The result lies in [0, length) for negative input too, unlike fmod: -4.5 with length 3 takes
// floor(-1.5) = -2 and gives -4.5 + 6 = 1.5.
TEST(Mathf, Repeat) {
  const Case3 cases[] = {
      {0, 3, 0}, {1, 3, 1}, {3, 3, 0}, {4.5f, 3, 1.5f}, {-1, 3, 2}, {-3, 3, 0}, {-4.5f, 3, 1.5f}, {720, 360, 0},
      {-90, 360, 270}, {370, 360, 10},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " mod " << c.b;
}

// A full there-and-back takes twice the length. With length 2, 6.5 becomes 2.5 within the period
// of 4, and on the way back that is 4 - 2.5 = 1.5.
TEST(Mathf, PingPong) {
  const Case3 cases[] = {
      {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f}, {6.5f, 2, 1.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << ", " << c.b;
}

// The signed shortest turn from a to b, above -180 and up to 180. Going 181 forward is 179 back,
// and an exact half turn counts as +180, also for 540.
TEST(Mathf, DeltaAngle) {
  const Case3 cases[] = {
      {0, 90, 90}, {90, 0, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 181, -179}, {0, -181, 179},
      {720, 0, 0}, {1080, 90, 90}, {-10, 10, 20}, {0, 540, 180},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(Mathf, LerpAndMoveTowardsAngleGoTheShortWay) {
  // The result isn't wrapped: half of the 20 degree turn from 350 is 360, not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90, 1e-4f);  // t is clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // A step larger than the turn left returns the target as given, 10, not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

// Ties go to the even neighbour. 0.49999997 is there because adding 0.5 and taking the floor would
// give 1 in float arithmetic.
TEST(Mathf, RoundHalvesToEven) {
  const struct {
    float in;
    int out;
  } cases[] = {
      {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3},
      {-2.6f, -3}, {0.49999997f, 0}, {1e6f + 0.5f, 1000000}, {0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    // -0.5 may come out as negative zero here, which still compares equal to 0.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  // Ceil and floor go by direction, not by size: -0.5 goes up to 0 and down to -1.
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
  EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
}

TEST(Mathf, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, ClampLerpInverseLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 25), 1.0f);
  // The ends may be given in falling order.
  EXPECT_EQ(Mathf::InverseLerp(20, 10, 15), 0.5f);
  // Equal ends would mean dividing by zero, so the answer is fixed at 0.
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
  EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
}

TEST(Mathf, MinMaxOfLists) {
  EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f, 2.0f}), 7.5f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 7.5f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({4, 9, 1}), 9);
  EXPECT_EQ(Mathf::Min({4, 9, 1}), 1);
  // An empty list gives 0 rather than reading a first element that isn't there.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Abs(-3.5f), 3.5f);
}

// The tolerance grows with the size of the numbers: 0.5 apart is close at a million, while 1e-6
// next to zero is not.
TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(Mathf, Constants) {
  EXPECT_NEAR(Mathf::PI, 3.14159265f, 1e-7f);
  EXPECT_NEAR(180 * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

// The velocity v is passed by reference and carries the motion from one call to the next, so each
// new motion starts by setting it again. The first loop covers 600 / 60 = 10 seconds, far longer
// than the smoothing time of 0.3.
TEST(Mathf, SmoothDampReachesWithoutOvershoot) {
  float v = 0, x = 0;
  float last = 0;
  for (int i = 0; i < 600; ++i) {
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
    // Together with the check above: x climbs steadily and doesn't pass the target at any step.
    ASSERT_GE(x, last);
    last = x;
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  // Speed limit.
  v = 0;
  x = Mathf::SmoothDamp(0, 100, v, 0.1f, 5.0f, 0.1f);
  // At most 5 units a second for 0.1 seconds allows a move of 0.5.
  EXPECT_LE(x, 5.0f * 0.1f + 1e-4f);
  // No time passing, no change.
  v = 3;
  EXPECT_EQ(Mathf::SmoothDamp(1, 10, v, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
  // A zero time step also leaves the velocity as it was, so motion can go on afterwards.
  EXPECT_EQ(v, 3.0f);
  // Angles go the short way.
  v = 0;
  float a = 350;
  for (int i = 0; i < 300; ++i) a = Mathf::SmoothDampAngle(a, 10, v, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(a, 10), 0, 1e-2f);
  // The angle runs on past 360 towards 370 instead of wrapping to 10, which is why the check above
  // compares by DeltaAngle.
  EXPECT_GT(a, 350.0f);
}

TEST(Mathf, PowersOfTwo) {
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
  EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
  // 6 is equally far from 4 and 8, and the tie goes up.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
}

TEST(Mathf, PerlinNoiseIsDeterministicAndInRange) {
  // Each starts at the opposite end of the range, so the first sample replaces it unless it is at
  // that end itself.
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    // x runs from -50 to about 224, so negative coordinates and many lattice cells are covered.
    float x = i * 0.137f - 50, y = i * 0.071f + 3;
    float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_LT(lo, 0.3f);  // it varies
  EXPECT_GT(hi, 0.7f);
  // At whole-number coordinates the raw noise is zero, which lands in the middle of the 0 to 1
  // range.
  EXPECT_NEAR(Mathf::PerlinNoise(3, 7), 0.5f, 1e-6f);  // zero on the lattice
  // Continuous.
  EXPECT_NEAR(Mathf::PerlinNoise(1.5f, 2.5f), Mathf::PerlinNoise(1.5001f, 2.5f), 1e-3f);
}

}  // namespace

namespace {

// One float or double among the arguments makes the result float, and whole-number arguments give
// int, even for a size_t beside ints. A change here could silently cut 2.5 down to 2 at the
// callers.
TEST(Mathf, MixedArgumentTypesPickFloat) {
  // As game code writes them: int literals next to floats.
  float speed = 2.5f;
  EXPECT_EQ(Mathf::Max(0, speed), 2.5f);
  EXPECT_EQ(Mathf::Min(speed, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(speed, 0, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(0.5, 0, 1), 0.5f);
  EXPECT_EQ(Mathf::Max(1.5, 2.5), 2.5f);
  EXPECT_EQ(Mathf::Abs(-2.5), 2.5f);
  static_assert(std::is_same_v<decltype(Mathf::Max(0, 1.0f)), float>);
  static_assert(std::is_same_v<decltype(Mathf::Max(2, 3)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
  static_assert(std::is_same_v<decltype(Mathf::Clamp(std::size_t{5}, 0, 3)), int>);
  EXPECT_EQ(Mathf::Clamp(std::size_t{5}, 0, 3), 3);
}

}  // namespace
