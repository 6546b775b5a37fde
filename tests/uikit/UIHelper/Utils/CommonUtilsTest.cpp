/*
 * Checks the static random and vector helpers against values worked out by hand, without a fixture
 * or a scene. Random is tested by its range and spread, the others by exact results.
 */
#include "uikit/UIHelper/Utils/CommonUtils.h"

#include <gtest/gtest.h>

#include <set>

using UIHelper::Utils::CommonUtils;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(CommonUtils, RandomStaysBelowItsMaximum) {
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = CommonUtils::Random(0, 360);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 360);
    seen.insert(v);
  }
  // 5000 draws should meet nearly all 360 values; 300 leaves slack for chance.
  EXPECT_GT(seen.size(), 300u);
  // An empty range returns its lower bound.
  EXPECT_EQ(CommonUtils::Random(3, 3), 3);
  EXPECT_EQ(CommonUtils::Random(5, 6), 5);
}

TEST(CommonUtils, Maths) {
  EXPECT_EQ(CommonUtils::Max(3, 8), 8);
  EXPECT_EQ(CommonUtils::Max(-3, -8), -3);
  const struct {
    float f;
    int exponent;
    float expected;
  } pows[] = {{2, 3, 8}, {2, 0, 1}, {2, -4, 1}, {-1.5f, 2, 2.25f}, {10, 1, 10}};
  // A negative exponent gives 1, as zero does: 2 to the -4 is not 1/16 here.
  for (const auto& p : pows) EXPECT_FLOAT_EQ(CommonUtils::Pow(p.f, p.exponent), p.expected) << p.f << "^" << p.exponent;
  // The result holds slope and intercept: (5 - 1) / 2 = 2, crossing at 1.
  EXPECT_EQ(CommonUtils::LineEquation(Vector2(0, 1), Vector2(2, 5)), Vector2(2, 1));
  EXPECT_EQ(CommonUtils::LineEquation(Vector2(1, 3), Vector2(-1, 3)), Vector2(0, 3));
  EXPECT_EQ(CommonUtils::PointProjection(Vector2(0, 2), Vector2(0, 0), Vector2(2, 2)), Vector2(1, 1));
  // A flat line has no finite perpendicular slope, so it is checked separately.
  EXPECT_EQ(CommonUtils::PointProjection(Vector2(4, 9), Vector2(0, 3), Vector2(5, 3)), Vector2(4, 3));
  EXPECT_FLOAT_EQ(CommonUtils::VectorDistance(Vector2(0, 0), Vector2(3, 4)), 5);
  EXPECT_FLOAT_EQ(CommonUtils::VectorDistance(Vector3(1, 1, 1), Vector3(3, 4, 7)), 7);
  EXPECT_TRUE(CommonUtils::IsLessThanOne(0.99f));
  EXPECT_FALSE(CommonUtils::IsLessThanOne(1));
  EXPECT_TRUE(CommonUtils::IsGreaterThanZero(0.01f));
  EXPECT_FALSE(CommonUtils::IsGreaterThanZero(0));
  EXPECT_EQ(CommonUtils::Add(1.5f, 2), 3.5f);
  EXPECT_EQ(CommonUtils::Subtract(1.5f, 2), -0.5f);
  std::vector<Vector2> three = {{0, 0}, {100, 100}, {200, 0}};
  // Halfway, the weights are 1/4, 1/2, 1/4.
  EXPECT_EQ(CommonUtils::GetBrizerRecusive(0.5f, three), Vector2(100, 50));
  EXPECT_EQ(CommonUtils::GetBrizerPos(0.5f, Vector2(0, 0), Vector2(4, 2)), Vector2(2, 1));
}

}  // namespace
