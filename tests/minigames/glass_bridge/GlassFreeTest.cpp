// Free-mode days: the joystick walk, force jumps, the idle alert, the rivals and the controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
  // An ASSERT returns from this helper alone, so when the stick is missing the failure is recorded
  // but the calling test carries on with no finger down.
  Joystick* stick = g.player->joyControl.get();
  ASSERT_NE(stick, nullptr);
  engine::Rect r = stick->background->GetScreenRect();
  // The press gets a frame to itself before the move, so the stick sees a touch at its centre
  // first and a drag after it. The finger then stays down over later frames until Release.
  engine::Input::PushPointerDown(r.center());
  g.t.Frames(1);
  // The offset is in radii, taken from the background's width. On a stick 200 wide, (0, 0.9) puts
  // the finger 0.9 * 100 = 90 from the centre along y.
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
  // Measured one frame after the release, so the check below covers sliding after the stop and not
  // the walk before it.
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
  // Start is not called in this test: during the tutorial the stick has to move the body without
  // the start tap.
  const Vector3 before = g.pos();
  Hold(g, Vector2(0, 0.9f));
  g.t.Seconds(0.5);
  EXPECT_GT((g.pos() - before).z, 1.0f) << "the tutorial walks too";
  Release(g);
}

}  // namespace

namespace {

TEST(GlassFree, AForceJumpCarriesTheBodyForwardOverTheGap) {
  Glass g({.level = 2});
  g.Start();
  g.t.Seconds(0.5);
  ASSERT_TRUE(g.player->isOnGround);
  // Walk to the deck's edge, then jump while still pushing forward.
  Hold(g, Vector2(0, 1));
  // The cap of 300 frames keeps a body that cannot walk from hanging the test.
  for (int i = 0; i < 300 && g.pos().z < g.gen->groundStart->position().z + 0.6f; ++i) g.t.Frames(1);
  const float takeOff = g.pos().z;
  g.player->Jump();
  // No frame has run since the call, so Jump itself has to clear the flag.
  EXPECT_FALSE(g.player->isOnGround);
  g.t.Frames(12);
  EXPECT_GT(g.pos().y, g.gen->groundStart->position().y + 0.4f) << "in the air";
  // The finger lifts in mid-air, so the rest of the way over the gap has to be covered without the
  // stick.
  Release(g);
  g.t.Seconds(1.2);
  EXPECT_GT(g.pos().z - takeOff, 2.0f) << "over the gap to the first row";
  // Either on a pane or through it: both are a landing on the first row's line.
  const auto rows = g.Rows();
  // rows[0] is the start platform and rows[1] the first row. Touching a row moves nextGlass on to
  // the one after it, hence rows[2].
  EXPECT_EQ(g.player->nextGlass.get(), rows[2]->gameObject()) << "touched the first row";
}

TEST(GlassFree, JumpingNeedsTheGroundAndALivePlay) {
  Glass g({.level = 2});
  g.Start();
  g.t.Seconds(0.5);
  // The body still stands on the deck and only the flag says otherwise, so the flag alone has to
  // stop the jump. The y taken next is the standing height that both halves of the test compare
  // with.
  g.player->isOnGround = false;
  const float y = g.pos().y;
  g.player->Jump();
  g.t.Frames(10);
  EXPECT_NEAR(g.pos().y, y, 0.05f) << "no jump from the air";
  g.t.Frames(2);
  // Decided by the clock: no jumps and no walking.
  BrenvikHandle::OnGameOver.Invoke();
  g.t.Frames(2);
  g.player->Jump();
  Hold(g, Vector2(0, 1));
  g.t.Seconds(0.5);
  EXPECT_NEAR(g.pos().y, y, 0.05f);
  EXPECT_NEAR(g.pos().z, g.player->startPost.z, 0.05f);
  Release(g);
}

TEST(GlassFree, AfterTheGoalTheBodyNeitherWalksNorFalls) {
  Glass g({.level = 2});
  g.Start();
  g.t.Seconds(1.2);
  int falls = 0;
  BrenvikHandle::OnPlayerFall.AddListener([&] { ++falls; });
  g.player->SetPlayerWon();
  ASSERT_TRUE(g.player->isGoal);
  const Vector3 at = g.pos();
  Hold(g, Vector2(0, 1));
  g.t.Seconds(0.5);
  EXPECT_LT((g.pos() - at).magnitude(), 0.05f);
  Release(g);
  auto* fall = engine::GameObject::FindWithTag("triggerFall");
  ASSERT_NE(fall, nullptr);
  // Handing the trigger's collider straight to the handler plays a fall without moving the body.
  // After the goal it must raise no OnPlayerFall and leave canFX set.
  g.player->OnTriggerEnter(fall->GetComponent<engine::Collider>());
  EXPECT_EQ(falls, 0);
  EXPECT_TRUE(g.player->canFX);
}

TEST(GlassFree, TheIdleAlertFiresOnceAndALandingReArmsIt) {
  Glass g({.level = 2});
  int alerts = 0;
  BrenvikHandle::OnOverLimitTimeStay.AddListener([&] { ++alerts; });
  g.Start();
  g.t.Seconds(1.1);
  ASSERT_TRUE(g.player->isGameStart);
  g.t.Seconds(g.player->limitTimeStay + 0.2f);
  EXPECT_EQ(alerts, 1);
  EXPECT_TRUE(g.hud->fxHint->enabled()) << "the hint button glows";
  // A whole further limit passes without a second alert, so the alert is held back by a latch and
  // not by restarting the idle clock.
  g.t.Seconds(g.player->limitTimeStay + 1);
  EXPECT_EQ(alerts, 1) << "once";
  // A landing on a pane re-arms it.
  auto rows = g.Rows();
  // The safe pane is used because the breakable one would drop the body. Starting 0.3 above it
  // gives a real landing, and that landing is what re-arms the alert.
  g.player->transform()->SetPosition(rows[1]->SafeGlass()->transform()->position() + Vector3(0, 0.3f, 0));
  // Idle long enough already: the re-armed alert fires again at once.
  g.t.Seconds(0.5);
  EXPECT_EQ(alerts, 2);
  g.t.Seconds(g.player->limitTimeStay + 0.5f);
  EXPECT_EQ(alerts, 2);
}

TEST(GlassFree, ALandingSoundsOnceUntilTheBodyLeavesTheGround) {
  Glass g({.level = 2});
  g.Start();
  g.t.Seconds(0.5);
  auto rows = g.Rows();
  EXPECT_FALSE(g.player->canSoundOnGlass) << "landed on the start deck";
  // The drop from 1.5 above the pane leaves enough time in the air for the check four frames
  // later, before the landing clears canSoundOnGlass again.
  g.player->transform()->SetPosition(rows[1]->SafeGlass()->transform()->position() + Vector3(0, 1.5f, 0));
  g.t.Frames(4);
  EXPECT_TRUE(g.player->canSoundOnGlass) << "in the air again";
  g.t.Seconds(1);
  EXPECT_FALSE(g.player->canSoundOnGlass);
  // Landing on a pane also makes that pane's position the place to revive at.
  EXPECT_EQ(g.player->revivePost, rows[1]->SafeGlass()->transform()->position());
}

TEST(GlassFree, RivalsAreTrimmedToTheLevelsCount) {
  struct Case {
    int level, maxBots, bots;
  };
  // A maxBots of -1 leaves the record's default cap of 7 alone. Level 2 then keeps 6 rivals and
  // level 4 keeps all 7, while a cap of 3 or 1 wins over the level.
  for (Case c : {Case{2, -1, 6}, Case{4, -1, 7}, Case{4, 3, 3}, Case{6, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.maxBots);
    Glass g({.level = c.level, .maxBots = c.maxBots});
    auto count = [] { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag("bot").size()); };
    EXPECT_EQ(count(), 7);
    g.t.Seconds(0.45);
    EXPECT_EQ(count(), 7) << "a frame and half a second first";
    // The wait allows 0.1 s for each rival to be removed, plus 0.1 s to spare. For level 6 with a
    // cap of 1 that is 0.1 * 6 + 0.1 = 0.7 s.
    g.t.Seconds(0.1 * (7 - c.bots) + 0.1);
    EXPECT_EQ(count(), c.bots);
  }
}

TEST(GlassFree, RivalsCrossTheBridgeTakingTriedRowsOnTheirSafePane) {
  Glass g({.level = 4, .seed = 5});
  g.Start();
  auto rows = g.Rows();
  std::vector<ManageBotGlass*> bots;
  // These raw pointers have to outlive the 45 s run below. Level 4 with the default cap keeps all
  // seven rivals, so the trimming destroys none of them.
  for (auto* go : engine::GameObject::FindGameObjectsWithTag("bot")) bots.push_back(go->GetComponent<ManageBotGlass>());
  ASSERT_FALSE(bots.empty());
  int broken = 0;
  BrenvikHandle::OnGlassBroke.AddListener([&](engine::Transform*) { ++broken; });
  g.t.Seconds(45);
  int touched = 0;
  // A row's isPerfect stays true until somebody tries it, so a false one counts as touched. Index
  // 0 is skipped because it is the start platform.
  for (std::size_t i = 1; i < rows.size(); ++i) touched += rows[i]->isPerfect ? 0 : 1;
  EXPECT_GT(touched, 0) << "rivals tried rows";
  EXPECT_GT(broken, 0) << "and broke panes";
  int atGoal = 0;
  for (auto* b : bots)
    if (b->isGoal) ++atGoal;
  EXPECT_GT(atGoal, 0) << "someone reached the goal";
  // A tried row is crossed on its safe pane.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i]->isPerfect) continue;
    auto* bot = bots.front();
    // Any rival will do: it is pointed at the tried row and asked for its landing point, with no
    // jump made.
    bot->nextGlass = rows[i]->gameObject();
    const Vector3 p = bot->NextLandingPoint();
    const Vector3 safe = rows[i]->SafeGlass()->transform()->position();
    EXPECT_NEAR(p.y, safe.y, 1e-4f);
    // The product is positive when both x values have the same sign, as in -1.1 * -1.3 = 1.43. The
    // rival may therefore land anywhere on the safe side and not just at the pane's centre.
    EXPECT_GT(p.x * safe.x, 0) << "the safe side";
  }
}

TEST(GlassFree, AFallenRivalComesBackToItsOwnStartAndNoRivalSoundsWhileThePlayerIsDown) {
  Glass g({.level = 4});
  g.Start();
  g.t.Seconds(1.2);
  auto* bot = engine::GameObject::FindGameObjectsWithTag("bot").front()->GetComponent<ManageBotGlass>();
  auto* fall = engine::GameObject::FindWithTag("triggerFall");
  bot->OnTriggerEnter(fall->GetComponent<engine::Collider>());
  EXPECT_TRUE(bot->isDeath);
  EXPECT_FALSE(bot->canFX);
  g.t.Seconds(3.8);
  EXPECT_TRUE(bot->isDeath) << "not before 3.85 s";
  // Stops on the first frame the rival is back, so its position is compared with startPost before
  // it has walked away.
  for (int i = 0; i < 60 * 6 && bot->isDeath; ++i) g.t.Frames(1);
  EXPECT_FALSE(bot->isDeath);
  EXPECT_TRUE(bot->canFX);
  EXPECT_FALSE(bot->canJump) << "walks to its start point again";
  EXPECT_LT((bot->transform()->position() - bot->startPost).magnitude(), 0.3f) << "from its own start";
  BrenvikHandle::OnPlayerFall.Invoke();
  EXPECT_FALSE(bot->canSound);
  BrenvikHandle::OnPlayerReviveComplete.Invoke();
  EXPECT_TRUE(bot->canSound);
}

TEST(GlassControls, SchemeTwoIsSavedShowsItsTutorialOnceAndHidesTheJumpButton) {
  Glass g({.level = 2});
  auto* setting = ManageSettingControlBrenvik::Instance();
  ASSERT_NE(setting, nullptr);
  g.hub->buttonSetting->Press();
  g.t.Frames(1);
  ASSERT_TRUE(setting->panelSetting->activeSelf());
  setting->buttonControl2->Press();
  EXPECT_FALSE(setting->panelSetting->activeSelf());
  EXPECT_FALSE(UserData::Instance()->isControl1);
  auto saved = DataPersistent::ReadDataExist<UserData>("dataGlass2", true);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->isControl1) << "read back from the file";
  EXPECT_TRUE(g.player->isNewControl);
  EXPECT_FALSE(g.hub->buttonJump->activeSelf());
  EXPECT_TRUE(setting->canvasTut2->activeSelf()) << "the swipe tutorial the first time";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Tut2Done"));
  // Put away by hand, so if it is showing after the next press, that press must have opened it.
  setting->canvasTut2->SetActive(false);
  setting->panelSetting->SetActive(true);
  setting->buttonControl2->Press();
  EXPECT_FALSE(setting->canvasTut2->activeSelf()) << "not a second time";
  setting->panelSetting->SetActive(true);
  setting->buttonControl1->Press();
  EXPECT_TRUE(UserData::Instance()->isControl1);
  EXPECT_FALSE(g.player->isNewControl);
  EXPECT_TRUE(g.hub->buttonJump->activeSelf());
}

TEST(GlassControls, TheChosenSchemeIsAppliedAtTheNextStart) {
  Glass g({.level = 2});
  // The scene was already loaded with scheme 1 when the record changes, so Start has to read the
  // choice again for the checks below to hold.
  UserData::Instance()->isControl1 = false;
  UserData::Instance()->Save();
  g.Start();
  EXPECT_TRUE(g.player->isNewControl);
  EXPECT_FALSE(g.hub->buttonJump->activeSelf());
}

TEST(GlassControls, TheControlCanvasHidesWhenThePlayerCannotAct) {
  Glass g({.level = 2});
  auto* group = g.hub->canvasControl->GetComponent<engine::ui::CanvasGroup>();
  g.Start();
  g.t.Seconds(1.1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  BrenvikHandle::OnPlayerFall.Invoke();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  BrenvikHandle::OnPlayerReviveComplete.Invoke();
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace

namespace {

TEST(GlassControls, SchemeTwoJumpsWhenTheStickIsPushedToItsRim) {
  Glass g({.level = 2});
  UserData::Instance()->isControl1 = false;
  g.Start();
  ASSERT_TRUE(g.player->isNewControl);
  g.t.Seconds(0.5);
  const float y = g.pos().y;
  // Walking half out: no jump.
  g.player->joyControl->input = Vector2(0, 0.6f);
  g.t.Frames(20);
  EXPECT_NEAR(g.pos().y, y, 0.05f);
  // Pushed to the rim: a jump, once until it lands.
  g.player->joyControl->input = Vector2(0, 1);
  float top = y;
  // The stick stays at the rim for all 60 frames, so jumps repeated in the air would stack up and
  // push the top past the upper limit below.
  for (int i = 0; i < 60; ++i) {
    g.t.Frames(1);
    top = std::max(top, g.pos().y);
  }
  EXPECT_GT(top, y + 0.6f);
  EXPECT_LT(top, y + 2.0f) << "one jump's height, not several stacked";
  g.player->joyControl->input = Vector2(0, 0);
  g.t.Seconds(1.5);
  EXPECT_TRUE(g.player->canJumpTest) << "re-armed on the ground";
}

}  // namespace
