// Free-mode days: the joystick walk, force jumps, the idle alert, the rivals and the controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/ManageBotGlass.h"
#include "minigames/glass_bridge/ManageSettingControlBrenvik.h"
#include "tests/minigames/glass_bridge/GlassKit.h"

using namespace glasstest;
using engine::Vector2;
using engine::Vector3;

namespace {

// A finger on the stick, held at a fraction of its radius.
void Hold(Glass& g, Vector2 at) {
  Joystick* stick = g.player->joyControl.get();
  ASSERT_NE(stick, nullptr);
  engine::Rect r = stick->background->GetScreenRect();
  engine::Input::PushPointerDown(r.center());
  g.t.Frames(1);
  engine::Input::PushPointerMove(r.center() + Vector2(at.x, at.y) * (r.width * 0.5f));
  g.t.Frames(1);
}
void Release(Glass& g) {
  Joystick* stick = g.player->joyControl.get();
  engine::Input::PushPointerUp(stick->background->GetScreenRect().center());
  g.t.Frames(1);
}

TEST(GlassFree, LevelTwoPlaysFreeModeWithControlsAndRivals) {
  Glass g({.level = 2});
  EXPECT_FALSE(g.hub->isNewGamePlay);
  EXPECT_EQ(static_cast<int>(g.Rows().size()), 6) << "five rows and the start";
  EXPECT_TRUE(g.hub->canvasControl->activeInHierarchy());
  EXPECT_TRUE(g.hub->bots->activeSelf());
  EXPECT_FALSE(g.hub->canvasSelect->activeSelf());
  EXPECT_FALSE(g.hub->canvasTutorial->activeSelf());
  EXPECT_TRUE(g.hub->buttonJump->activeSelf()) << "scheme 1 by default";
}

TEST(GlassFree, TheStickWalksTheBodyTheWayItPoints) {
  Glass g({.level = 2});
  g.Start();
  const Vector3 before = g.pos();
  Hold(g, Vector2(0, 0.9f));
  EXPECT_TRUE(g.hub->isTouching);
  EXPECT_FALSE(g.hub->fakeJoy->activeSelf()) << "the hint picture goes while a finger is on the stick";
  g.t.Seconds(0.5);
  const Vector3 moved = g.pos() - before;
  EXPECT_GT(moved.z, 1.0f);
  EXPECT_NEAR(moved.x, 0, 0.1f);
  EXPECT_FLOAT_EQ(g.player->animator->GetFloat("speed"), 5);
  Release(g);
  EXPECT_FLOAT_EQ(g.player->animator->GetFloat("speed"), 0);
  const Vector3 stopped = g.pos();
  g.t.Seconds(0.3);
  EXPECT_NEAR((g.pos() - stopped).magnitude(), 0, 0.05f);
  EXPECT_TRUE(g.hub->fakeJoy->activeSelf());
}

}  // namespace

namespace {

TEST(GlassTutorial, TheFirstPlayWalksThroughTheStickAndJumpSteps) {
  Glass g({.level = 2, .tutorialDone = false});
  ASSERT_TRUE(g.hub->isTutorial);
  EXPECT_TRUE(g.hub->canvasTutorial->activeSelf());
  EXPECT_FALSE(g.hub->canvasMain->activeSelf());
  EXPECT_FALSE(g.hub->bots->activeSelf());
  const Vector3 before = g.pos();
  Hold(g, Vector2(0, 0.9f));
  g.t.Seconds(0.5);
  EXPECT_GT((g.pos() - before).z, 1.0f) << "the tutorial walks too";
  Release(g);
}

}  // namespace
