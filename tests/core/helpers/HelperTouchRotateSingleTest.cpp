#include "core/helpers/TouchRotateSingle.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

struct Rig {
  test::TestWorld t;
  TouchRotateSingle* touch = nullptr;
  float dt;
  explicit Rig(float frame) : dt(frame) {
    TouchRotateSingle::eulerRotation = Vector3(0, 0, 0);
    touch = engine::GameObject::Create("touch")->AddComponent<TouchRotateSingle>();
    t.Frames(1, dt);
  }
  void Frames(int n) { t.Frames(n, dt); }
};

// Frame lengths with no fixed step in most frames, one per frame, and five per frame.
const float kFrames[] = {0.005f, 0.02f, 0.1f};

TEST(HelperTouchRotateSingleTest, KeepsTheDragAfterRelease) {
  for (float dt : kFrames) {
    Rig r(dt);
    Input::PushPointerDown(Vector2(100, 100));
    r.Frames(6);
    EXPECT_TRUE(r.touch->dragging) << dt;
    EXPECT_EQ(r.touch->center, Vector2(100, 100)) << dt;
    Input::PushPointerMove(Vector2(160, 40));
    r.Frames(6);
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(60, 0, -60)) << dt;
    Input::PushPointerUp(Vector2(160, 40));
    r.Frames(6);
    EXPECT_FALSE(r.touch->dragging) << dt;
    EXPECT_EQ(r.touch->direction, Vector2(60, -60)) << dt;
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(60, 0, -60)) << dt;
    // A new drag starts from its own press.
    Input::PushPointerDown(Vector2(10, 10));
    r.Frames(6);
    EXPECT_TRUE(r.touch->dragging) << dt;
    EXPECT_EQ(r.touch->center, Vector2(10, 10)) << dt;
    Input::PushPointerMove(Vector2(0, 30));
    r.Frames(6);
    EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(-10, 0, 20)) << dt;
  }
}

// Edges that arrive in frames without a fixed step wait for the next step, and a frame with
// several steps takes them once.
TEST(HelperTouchRotateSingleTest, EdgesBetweenFixedStepsAreNeitherLostNorDoubled) {
  Rig r(0.005f);  // four frames per fixed step
  // Down and up inside one stretch with no step: the step sees a finished tap.
  Input::PushPointerDown(Vector2(50, 50));
  r.Frames(1);
  Input::PushPointerUp(Vector2(50, 50));
  r.Frames(1);
  r.Frames(8);
  EXPECT_FALSE(r.touch->dragging);
  EXPECT_EQ(r.touch->center, Vector2(50, 50));

  // Press, move and hold; the release comes in a frame with no step and is still seen.
  Input::PushPointerDown(Vector2(0, 0));
  r.Frames(8);
  Input::PushPointerMove(Vector2(30, 20));
  r.Frames(8);
  EXPECT_TRUE(r.touch->dragging);
  EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(30, 0, 20));
  Input::PushPointerUp(Vector2(30, 20));
  r.Frames(1);
  r.Frames(8);
  EXPECT_FALSE(r.touch->dragging);

  // Release then a new press before any step: the new press stands, from where it began.
  Rig q(0.005f);
  Input::PushPointerDown(Vector2(0, 0));
  q.Frames(8);
  Input::PushPointerUp(Vector2(0, 0));
  Input::PushPointerDown(Vector2(70, 70));
  q.Frames(1);
  q.Frames(8);
  EXPECT_TRUE(q.touch->dragging);
  EXPECT_EQ(q.touch->center, Vector2(70, 70));
}

TEST(HelperTouchRotateSingleTest, AFingerAlreadyDownStartsADrag) {
  Rig r(0.02f);
  Input::PushPointerDown(Vector2(5, 5));
  r.touch->SetEnabled(false);
  r.Frames(3);
  r.touch->SetEnabled(true);
  r.Frames(1);
  EXPECT_TRUE(r.touch->dragging);
  EXPECT_EQ(r.touch->center, Vector2(5, 5));
  Input::PushPointerMove(Vector2(5, 25));
  r.Frames(2);
  EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0, 0, 20));
}

}  // namespace
