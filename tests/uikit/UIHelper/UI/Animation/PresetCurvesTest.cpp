/*
 * Checks the ready-made easing curves and the Bezier helpers against values worked out by hand.
 * The curves are sampled at their ends, beyond them and at inner keys, then compared with closed
 * formulas or smoothstep between keys, so a changed key and a changed tangent both show up. The
 * Bezier checks cover two, three and four points as well as a single point, an empty list and
 * parameters outside 0 to 1. The tests share no state and can run in any order.
 */
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using UIHelper::UI::Animation::PresetCurves;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector2;

namespace {

struct Sample {
  float t, value;
};

TEST(PresetCurves, EndPointsAndKeys) {
  struct Case {
    const char* name;
    const AnimationCurve& curve;
    float start, end;
    std::vector<Sample> keys;  // values at inner keys and other fixed points
  };
  // Not every curve runs from 0 to 1: InOutElastic returns to 0 and Bobble starts and ends at 1.
  // The bounce curves leave the range on purpose, down to -0.15 or up to 1.15, so users must
  // accept such values.
  const Case cases[] = {
      {"Linear", PresetCurves::Linear, 0, 1, {{0.5f, 0.5f}}},
      {"InOutEase", PresetCurves::InOutEase, 0, 1, {{0.5f, 0.5f}}},
      {"InEase", PresetCurves::InEase, 0, 1, {{0.5f, 0.25f}}},
      {"InOutClimb", PresetCurves::InOutClimb, 0, 1, {{0.5f, 0.5f}}},
      {"InClimb", PresetCurves::InClimb, 0, 1, {{0.5f, 0.75f}}},
      {"InOutBounce", PresetCurves::InOutBounce, 0, 1, {{0.2f, -0.15f}, {0.8f, 1.15f}}},
      {"InMiddleBounce", PresetCurves::InMiddleBounce, 0, 1, {{0.5f, -0.15f}}},
      {"OutMiddleBounce", PresetCurves::OutMiddleBounce, 0, 1, {{0.5f, 1.15f}}},
      {"InBounce", PresetCurves::InBounce, 0, 1, {{0.15f, -0.15f}}},
      {"OutBounce", PresetCurves::OutBounce, 0, 1, {{0.85f, 1.15f}}},
      {"InOutElastic", PresetCurves::InOutElastic, 0, 0, {{0.5f, 1}}},
      {"Bobble", PresetCurves::Bobble, 1, 1, {{0.2f, 1.2f}, {0.4f, 0.9f}, {0.6f, 1.05f}, {0.8f, 0.98f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(0), c.start, 1e-6f);
    EXPECT_NEAR(c.curve.Evaluate(1), c.end, 1e-6f);
    // Past the ends the end values hold (a tween's last frame reads slightly past 1).
    EXPECT_NEAR(c.curve.Evaluate(1.07f), c.end, 1e-6f);
    EXPECT_NEAR(c.curve.Evaluate(-0.5f), c.start, 1e-6f);
    for (const Sample& s : c.keys) EXPECT_NEAR(c.curve.Evaluate(s.t), s.value, 1e-5f) << "at " << s.t;
  }
}

// Each form is the cubic through (0, 0) and (1, 1) with the curve's two end slopes. Slopes 0 and 2
// turn 3t^2 - 2t^3 + 2(t^3 - t^2) into t^2, which is InEase. The sample times leave out 0.5, where
// Linear, InOutEase and InOutClimb all give 0.5 and could not be told apart.
TEST(PresetCurves, TwoKeyCurvesFollowTheirClosedForms) {
  struct Case {
    const char* name;
    const AnimationCurve& curve;
    std::function<float(float)> form;
  };
  const Case cases[] = {
      {"Linear", PresetCurves::Linear, [](float t) { return t; }},
      {"InOutEase", PresetCurves::InOutEase, [](float t) { return 3 * t * t - 2 * t * t * t; }},
      {"InEase", PresetCurves::InEase, [](float t) { return t * t; }},
      {"InOutClimb", PresetCurves::InOutClimb, [](float t) { return 2 * t * t * t - 3 * t * t + 2 * t; }},
      {"InClimb", PresetCurves::InClimb, [](float t) { return 2 * t - t * t; }},
  };
  for (const Case& c : cases)
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) EXPECT_NEAR(c.curve.Evaluate(t), c.form(t), 1e-5f) << c.name << " " << t;
}

TEST(PresetCurves, ZeroTangentSegmentsAreSmoothSteps) {
  // Between keys (0.5, 1.15) and (1, 1): 1.15 + (1 - 1.15) * smoothstep.
  float s = 0.5f, smooth = 3 * s * s - 2 * s * s * s;
  // Time 0.75 is halfway through the segment, where smoothstep is 0.5, so the expected value is
  // 1.15 - 0.15 * 0.5 = 1.075.
  EXPECT_NEAR(PresetCurves::OutMiddleBounce.Evaluate(0.75f), 1.15f + (1 - 1.15f) * smooth, 1e-5f);
  EXPECT_NEAR(PresetCurves::InOutElastic.Evaluate(0.25f), 0.5f, 1e-5f);
}

// Compares the keys themselves, because the outer slopes of the first and last key do not affect
// values between them and sampling would miss a change.
TEST(PresetCurves, LinearIsBuiltWithSlopeOneEverywhere) {
  ASSERT_EQ(PresetCurves::Linear.length(), 2);
  EXPECT_EQ(PresetCurves::Linear[0], Keyframe(0, 0, 1, 1));
  EXPECT_EQ(PresetCurves::Linear[1], Keyframe(1, 1, 1, 1));
}

TEST(PresetCurves, BezierPoints) {
  EXPECT_EQ(PresetCurves::GetBrizerPos(0.25f, Vector2(0, 0), Vector2(8, 4)), Vector2(2, 1));
  EXPECT_EQ(PresetCurves::GetBrizerPos(-3, Vector2(0, 0), Vector2(8, 4)), Vector2(0, 0));
  EXPECT_EQ(PresetCurves::GetBrizerPos(3, Vector2(0, 0), Vector2(8, 4)), Vector2(8, 4));
  std::vector<Vector2> three = {{0, 0}, {100, 100}, {200, 0}};
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(0.5f, three), Vector2(100, 50));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(0, three), Vector2(0, 0));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(1, three), Vector2(200, 0));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(-1, three), Vector2(0, 0));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(7, three), Vector2(200, 0));
  // A cubic: (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3 at t = 0.5.
  std::vector<Vector2> four = {{0, 0}, {0, 80}, {80, 80}, {80, 0}};
  // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so x = 30 + 10 = 40 and y = 30 + 30 = 60.
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(0.5f, four), Vector2(40, 60));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(0.3f, {{7, 9}}), Vector2(7, 9));
  EXPECT_EQ(PresetCurves::GetBrizerRecusive(0.3f, {}), Vector2(0, 0));
}

}  // namespace
