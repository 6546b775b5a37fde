// The drag stick, in a scene of its own and beside the glass hub.
#include <gtest/gtest.h>

#include <cmath>

#include "core/scenes/ShellUi.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/scenes/JoystickModel.h"
#include "support/TestWorld.h"

using namespace Brenvik3;
using engine::Vector2;

namespace {

// Feeds presses, moves and releases to a stick built on a canvas and reads back its axes, its knob
// and what it reports to the hub. Stick measures the ring once, and its helpers push one pointer
// event and run one frame, so the event is handled before the next check. Touch points are given
// in ring radii from the centre, which lets a test expect a drag of 0.6 to read 0.6 at any window
// size. The hub's events belong to the class and not to an instance, so listeners must be removed
// by the test that adds them.
struct Stick {
  test::TestWorld t;
  Joystick* stick = nullptr;
  Vector2 center;
  float radius = 0;  // window pixels
  explicit Stick(bool withHub = false) {
    // The hub is created before the stick, so it is already there when the stick starts.
    if (withHub) engine::GameObject::Create("BrenvikHandle")->AddComponent<BrenvikHandle>();
    auto* canvas = shell::MakeCanvas("Canvas", 0);
    stick = BuildJoystick(canvas->transform(), Vector2(300, 300), 360);
    t.Frames(2);
    // Read after two frames, so the centre and radius come from the ring as it is laid out on
    // screen.
    engine::Rect r = stick->background->GetScreenRect();
    center = r.center();
    radius = r.width * 0.5f;
  }
  // A finger pressed at `from`, moved to `to` and held.
  void Press(Vector2 at) {
    engine::Input::PushPointerDown(at);
    t.Frames(1);
  }
  void Move(Vector2 at) {
    engine::Input::PushPointerMove(at);
    t.Frames(1);
  }
  void Release(Vector2 at) {
    engine::Input::PushPointerUp(at);
    t.Frames(1);
  }
  // With a radius of 180 pixels, At(0.6, 0) is 108 pixels right of the centre; a length above 1
  // lands outside the ring.
  Vector2 At(float dx, float dy) const { return center + Vector2(dx, dy) * radius; }
};

TEST(GlassJoystick, WorksWithoutTheGlassHub) {
  Stick s;
  // With no hub in the scene, the touch and drag events below must come from the stick itself.
  ASSERT_FALSE(BrenvikHandle::HasInstance());
  int firsts = 0, drags = 0;
  BrenvikHandle::On1stTouch.AddListener([&] { ++firsts; });
  BrenvikHandle::OnDragJoy.AddListener([&] { ++drags; });
  s.Press(s.At(0.6f, 0));
  EXPECT_NEAR(s.stick->Horizontal(), 0.6f, 0.02f);
  EXPECT_NEAR(s.stick->Vertical(), 0, 0.02f);
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(drags, 1) << "the press counts as a drag";
  // One and a half radii up is cut back to length 1 with its direction kept, so Vertical reads 1
  // and not 1.5.
  s.Move(s.At(0, 1.5f));
  EXPECT_NEAR(s.stick->Direction().magnitude(), 1.0f, 1e-3f) << "a drag past the ring reads one";
  EXPECT_NEAR(s.stick->Vertical(), 1.0f, 1e-3f);
  EXPECT_GE(drags, 2);
  s.Release(s.At(0, 1.5f));
  EXPECT_EQ(s.stick->Direction(), Vector2(0, 0)) << "released: zero at once";
  EXPECT_EQ(s.stick->handle->anchoredPosition(), Vector2(0, 0));
  s.Press(s.At(-0.3f, -0.3f));
  EXPECT_EQ(firsts, 1) << "only the first press is the first touch";
  EXPECT_LT(s.stick->Horizontal(), 0);
  EXPECT_LT(s.stick->Vertical(), 0);
  // The listeners hold references to this test's local counters, so they must go before the
  // function returns.
  BrenvikHandle::RemoveAllListeners();
}

TEST(GlassJoystick, TellsTheHubWhileAFingerIsOnIt) {
  Stick s(true);
  BrenvikHandle* hub = BrenvikHandle::Instance();
  ASSERT_NE(hub, nullptr);
  s.Press(s.At(0.2f, 0.2f));
  EXPECT_TRUE(hub->isTouching);
  s.Release(s.At(0.2f, 0.2f));
  EXPECT_FALSE(hub->isTouching);
}

TEST(GlassJoystick, TheKnobFollowsWithinTheRing) {
  Stick s;
  s.Press(s.At(0.5f, 0));
  // The knob's anchored position is in canvas units while Stick's radius is in window pixels, so
  // the ring's half width is taken again from its own size.
  const float r = s.stick->background->sizeDelta().x * 0.5f;
  EXPECT_NEAR(s.stick->handle->anchoredPosition().x, 0.5f * r, 2);
  s.Move(s.At(3, 0));
  EXPECT_NEAR(s.stick->handle->anchoredPosition().x, r, 2);
  s.Release(s.At(3, 0));
}

TEST(GlassJoystick, DeadZoneAxisOptionsAndSnapping) {
  struct Case {
    AxisOptions axis;
    bool snapX, snapY;
    float dead;
    Vector2 drag;
    Vector2 want;
  };
  // A drag of length 0.8 at exactly 45 degrees, about 0.57 on each axis, where both axes should
  // snap.
  const float d45 = std::sqrt(0.5f) * 0.8f;
  // The first drag is about 0.11 long, under its dead zone of 0.2, and reads zero. The drag (-0.8,
  // 0.05) is so close to the horizontal that its small y snaps to 0 and not to 1. In the last row
  // only the horizontal axis is live, so 0.3 snaps to a full 1 and y is dropped.
  const Case cases[] = {
      {AxisOptions::Both, false, false, 0.2f, {0.1f, 0.05f}, {0, 0}},
      {AxisOptions::Both, false, false, 0, {0.6f, 0}, {0.6f, 0}},
      {AxisOptions::Horizontal, false, false, 0, {0.5f, 0.5f}, {0.5f, 0}},
      {AxisOptions::Vertical, false, false, 0, {0.5f, 0.5f}, {0, 0.5f}},
      {AxisOptions::Both, true, false, 0, {0, 0.8f}, {0, 0.8f}},
      {AxisOptions::Both, true, true, 0, {d45, d45}, {1, 1}},
      {AxisOptions::Both, true, true, 0, {-0.8f, 0.05f}, {-1, 0}},
      {AxisOptions::Horizontal, true, false, 0, {0.3f, 0.4f}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
    // A new world and stick for each row, so no option or held finger carries over.
    Stick s;
    s.stick->axisOptions = c.axis;
    s.stick->snapX = c.snapX;
    s.stick->snapY = c.snapY;
    // Passed in negative to show that the setter keeps the size and drops the sign: -0.2 reads
    // back as 0.2.
    s.stick->SetDeadZone(-c.dead);
    EXPECT_EQ(s.stick->DeadZone(), c.dead);
    s.Press(s.At(c.drag.x, c.drag.y));
    EXPECT_NEAR(s.stick->Horizontal(), c.want.x, 0.02f);
    EXPECT_NEAR(s.stick->Vertical(), c.want.y, 0.02f);
  }
}

TEST(GlassJoystick, OutsideACanvasItSaysSo) {
  test::TestWorld t;
  // Capturing starts before the component exists, so the error is caught whether it is logged on
  // creation or in the first frame.
  engine::LogCapture log;
  engine::GameObject::Create("Loose")->AddComponent<Joystick>();
  t.Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
}

}  // namespace
