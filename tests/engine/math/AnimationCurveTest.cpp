/*
 * Checks the values a keyframe curve gives at, between and outside its keys, and how its key list
 * behaves when edited. Most tests build a curve and pass a table of times and expected values to
 * ExpectSamples, which evaluates each with a small tolerance. Editing tests read the returned
 * indices instead, which refer to the list sorted by time and so shift as keys come and go.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

struct Sample {
  float t, value;
};

// The name and time are streamed into the failure text, so a failing row can be found although all
// rows share one line.
void ExpectSamples(const AnimationCurve& c, std::initializer_list<Sample> samples, const char* name) {
  for (const auto& s : samples) EXPECT_NEAR(c.Evaluate(s.t), s.value, 1e-5f) << name << " at " << s.t;
}

TEST(AnimationCurve, LinearIsAStraightLine) {
  AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
  ASSERT_EQ(c.length(), 2);
  // Every tangent is the slope, the outer ones too.
  EXPECT_EQ(c[0], Keyframe(1, 10, 5, 5));
  // The slope is (20 - 10) / (3 - 1) = 5.
  EXPECT_EQ(c[1], Keyframe(3, 20, 5, 5));
  ExpectSamples(c,
                {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {2.9f, 19.5f},  // at and between keys
                 {0, 10}, {-100, 10}, {4, 20}, {1e6f, 20}},                   // outside: ends held
                "linear");
}

TEST(AnimationCurve, EaseInOutHasFlatEnds) {
  AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  ExpectSamples(c, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}, {-1, 0}, {2, 1}}, "ease");
  // Flat at the ends: tiny steps change the value very little.
  EXPECT_LT(c.Evaluate(0.01f), 0.001f);
  EXPECT_GT(c.Evaluate(0.99f), 0.999f);
  // Scaled in time and value.
  AnimationCurve d = AnimationCurve::EaseInOut(2, 10, 4, 30);
  // 2.5 lies a quarter of the way from 2 to 4, so the value is 10 + 20 * 0.15625 = 13.125.
  ExpectSamples(d, {{2, 10}, {3, 20}, {4, 30}, {2.5f, 10 + 20 * 0.15625f}}, "ease scaled");
}

TEST(AnimationCurve, HermiteBetweenKeysUsesTangents) {
  // value 0 -> 0 with out-tangent 1 and in-tangent -1 over [0, 2]: the spline
  // h10 * m0 + h11 * m1 with m = tangent * 2.
  AnimationCurve c({Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)});
  // At t = 1, s is 0.5 and the two terms are 0.125 * 2 and -0.125 * -2, giving 0.5. The tangents
  // are scaled by the segment length 2 because s runs from 0 to 1.
  for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) {
    float s = t / 2;
    float expected = (s * s * s - 2 * s * s + s) * 2 + (s * s * s - s * s) * -2;
    EXPECT_NEAR(c.Evaluate(t), expected, 1e-5f) << t;
  }
  EXPECT_GT(c.Evaluate(1), 0.0f);  // a bump
}

TEST(AnimationCurve, SeveralKeys) {
  AnimationCurve c({Keyframe(2, 5), Keyframe(0, 1), Keyframe(1, 3)});  // sorted on construction
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[0].time, 0);
  EXPECT_EQ(c[2].time, 2);
  ExpectSamples(c, {{0, 1}, {1, 3}, {2, 5}, {-1, 1}, {3, 5}}, "three keys");
  // Zero tangents: each segment eases between its keys.
  EXPECT_NEAR(c.Evaluate(0.5f), 2, 1e-5f);
  EXPECT_NEAR(c.Evaluate(1.5f), 4, 1e-5f);
  // A quarter into the segment from 1 to 3: 1 + 2 * 0.15625 = 1.3125.
  EXPECT_NEAR(c.Evaluate(0.25f), 1 + 2 * 0.15625f, 1e-5f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
  AnimationCurve empty;
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.Evaluate(3), 0.0f);
  AnimationCurve one({Keyframe(1, 7)});
  ExpectSamples(one, {{0, 7}, {1, 7}, {5, 7}}, "single");
  // Start and end at the same time leave no slope to work out, so one key remains, with the first
  // value, 4.
  EXPECT_EQ(AnimationCurve::Linear(2, 4, 2, 9).length(), 1);
  EXPECT_EQ(AnimationCurve::Linear(2, 4, 2, 9).Evaluate(10), 4.0f);
  ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.5f, 3}, {2, 3}}, "constant");
}

TEST(AnimationCurve, AddMoveRemoveKeys) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 10), 0);
  // The result is the index after sorting: time 0 goes in front of time 1, which moves up to index
  // 1.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(2, 20), 2);
  EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already has that time
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c[1].value, 10);
  // The key at time 0 moves to time 3, behind 1 and 2, so its index changes from 0 to 2. Code that
  // holds an index must take the returned one.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
  EXPECT_EQ(c[0].time, 1);
  EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1);  // collides
  EXPECT_EQ(c.MoveKey(7, Keyframe(9, 0)), -1);
  c.RemoveKey(0);
  // An index out of range is ignored, so just the key at time 1 has gone and times 2 and 3 remain.
  c.RemoveKey(42);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys().front().time, 2);
  c.SetKeys({Keyframe(5, 1), Keyframe(4, 2), Keyframe(5, 3)});
  ASSERT_EQ(c.length(), 2);  // duplicate time dropped, the first kept
  EXPECT_EQ(c[1].value, 1);
  c.ClearKeys();
  EXPECT_EQ(c.length(), 0);
}

// An infinite out-tangent holds the key's value for the whole segment, and the jump comes exactly
// at the next key.
TEST(AnimationCurve, InfiniteTangentIsAStep) {
  AnimationCurve c({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5)});
  ExpectSamples(c, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}}, "step");
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 2);
  c.postWrapMode = WrapMode::Loop;
  c.preWrapMode = WrapMode::PingPong;
  // Loop takes 5 to 5 - 2 * 2 = 1. PingPong mirrors before the start: -0.5 gives 0.5, and -3 folds
  // back to 1.
  ExpectSamples(c, {{2.5f, 0.5f}, {5, 1}, {-0.5f, 0.5f}, {-3, 1}, {1, 1}}, "wrapped");
  // NaN as time gives 0 instead of spreading into the result.
  EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(NAN), 0.0f);
}

}  // namespace
