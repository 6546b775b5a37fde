// The first-play tutorial, the swipe tutorial, and the free return after a fall.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/ManageCanvasTutorial.h"
#include "minigames/glass_bridge/ManageCanvasTutorial2.h"
#include "minigames/glass_bridge/ManageSettingControlBrenvik.h"
#include "tests/minigames/glass_bridge/GlassKit.h"

using namespace glasstest;
using engine::Vector3;

namespace {

ManageCanvasTutorial* Tutorial(Glass& g) { return g.hub->canvasTutorial->GetComponent<ManageCanvasTutorial>(); }

TEST(GlassTutorial, StepsFollowTheStickThenTheJumpThenTheReadyPrompt) {
  Glass g({.level = 2, .tutorialDone = false});
  ManageCanvasTutorial* tut = Tutorial(g);
  ASSERT_NE(tut, nullptr);
  EXPECT_TRUE(tut->tutJoystick->activeSelf());
  // Jump before its step: nothing.
  tut->btJump->Press();
  // Two seconds is longer than the 1.6 s in which a jump press at its proper step brings up the
  // next card, so a press that was merely slow would show here.
  g.t.Seconds(2);
  EXPECT_FALSE(tut->tutUseBoth->activeSelf());
  // Two drags in quick succession: the stick's card goes once.
  BrenvikHandle::OnDragJoy.Invoke();
  BrenvikHandle::OnDragJoy.Invoke();
  g.t.Seconds(1.4);
  EXPECT_TRUE(tut->tutJoystick->activeSelf());
  // The card is still up at 1.4 s and gone at 1.6 s, which puts its delay at about 1.5 s from the
  // first drag.
  g.t.Seconds(0.2);
  EXPECT_FALSE(tut->tutJoystick->activeSelf());
  EXPECT_TRUE(tut->tutBtJump->activeSelf());
  tut->btJump->Press();
  g.t.Seconds(1.6);
  EXPECT_FALSE(tut->tutBtJump->activeSelf());
  EXPECT_TRUE(tut->tutUseBoth->activeSelf());
  g.t.Seconds(3.6);
  EXPECT_FALSE(tut->tutUseBoth->activeSelf());
  EXPECT_TRUE(tut->tutAUR->activeSelf());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("BrenvikTutorial")) << "written only at the end";
  tut->btOK->Press();
  EXPECT_EQ(engine::PlayerPrefs::GetString("BrenvikTutorial"), "glassTutComplete");
  EXPECT_TRUE(g.hub->canvasMain->activeSelf());
  EXPECT_FLOAT_EQ(g.hub->canvasMain->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  EXPECT_TRUE(g.hub->bots->activeSelf());
  EXPECT_FALSE(g.hub->canvasTutorial->activeSelf());
}

TEST(GlassTutorial, TheNextStartSkipsItAndShowsTheMainInterfaceWithRivals) {
  Glass g({.level = 2, .tutorialDone = false});
  Tutorial(g)->HideTutAUR();
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("BrenvikTutorial"));
  ASSERT_TRUE(g.t.world.LoadSceneNow("BrenvikBothPlayMode"));
  g.t.Frames(3);
  // Fetched again because g.hub was taken from the scene that has just been replaced.
  BrenvikHandle* hub = BrenvikHandle::Instance();
  EXPECT_FALSE(hub->isTutorial);
  EXPECT_TRUE(hub->canvasMain->activeSelf());
  EXPECT_TRUE(hub->bots->activeSelf());
  EXPECT_FALSE(hub->canvasTutorial->activeSelf());
}

TEST(GlassTutorial, AChoiceDayShowsNoTutorialEvenOnTheFirstPlay) {
  Glass g({.level = 1, .tutorialDone = false});
  // The tutorial key is missing here, so it is the choice mode alone that keeps the tutorial
  // canvas hidden.
  EXPECT_TRUE(g.hub->isNewGamePlay);
  EXPECT_FALSE(g.hub->canvasTutorial->activeSelf());
  EXPECT_TRUE(g.hub->canvasSelect->activeSelf());
  EXPECT_TRUE(g.hub->canvasMain->activeSelf());
}

TEST(GlassTutorial, AFallDuringTheTutorialComesBackToTheStartForFree) {
  Glass g({.level = 2, .tutorialDone = false});
  auto rows = g.Rows();
  g.player->transform()->SetPosition(rows[1]->BreakableGlass()->transform()->position() + Vector3(0, 0.2f, 0));
  // Stops on the frame the pane gives way, so the waits below are timed from the fall itself: no
  // return after 3.4 s, and a return by 3.6 s.
  for (int i = 0; i < 60 && g.player->canFX; ++i) g.t.Frames(1);
  ASSERT_FALSE(g.player->canFX) << "broke through";
  g.t.Seconds(3.4);
  EXPECT_FALSE(g.player->canFX);
  g.t.Seconds(0.2);
  EXPECT_TRUE(g.player->canFX);
  EXPECT_LT((g.pos() - g.player->startPost).magnitude(), 0.2f);
}

TEST(GlassTutorial, TheFreeReturnEndsWithTheTutorialAndNeverRevivesAPlayerWhoGaveUp) {
  struct Case {
    const char* what;
    bool endTutorial, giveUp, paidRevive;
  };
  for (Case c : {Case{"ended", true, false, false}, Case{"gave up", false, true, false},
                 Case{"paid revive", false, false, true}}) {
    SCOPED_TRACE(c.what);
    Glass g({.level = 2, .tutorialDone = false});
    int revives = 0;
    BrenvikHandle::OnPlayerReviveComplete.AddListener([&] { ++revives; });
    auto rows = g.Rows();
    g.player->transform()->SetPosition(rows[1]->BreakableGlass()->transform()->position() + Vector3(0, 0.2f, 0));
    g.t.Seconds(0.5);
    ASSERT_FALSE(g.player->canFX);
    if (c.endTutorial) Tutorial(g)->HideTutAUR();
    if (c.giveUp) g.player->Fail();
    if (c.paidRevive) g.player->Revive();
    // Read after the case's own action, because a paid revive may raise the event itself. Only a
    // revive that comes later than this counts as a free return.
    const int before = revives;
    // Long enough for the free return, due about 3.5 s after the fall, to have come if it were
    // still pending; the fall began during the half second above.
    g.t.Seconds(3.5);
    EXPECT_EQ(revives, before) << "no free return";
    if (!c.paidRevive) {
      EXPECT_FALSE(g.player->canFX);
      EXPECT_LT(g.pos().y, 0) << "still down in the drop";
    }
  }
}

TEST(GlassTutorial, TheSwipeTutorialShowsItsPromptFourSecondsAfterTheFirstDrag) {
  Glass g({.level = 2});
  auto* setting = ManageSettingControlBrenvik::Instance();
  g.hub->buttonSetting->Press();
  g.t.Frames(1);
  setting->buttonControl2->Press();
  ASSERT_TRUE(setting->canvasTut2->activeSelf());
  g.t.Frames(1);
  auto* tut2 = setting->canvasTut2->GetComponent<ManageCanvasTutorial2>();
  BrenvikHandle::OnDragJoy.Invoke();
  g.t.Seconds(1);
  // A second drag must not restart the wait. Counted from the first one, the checks fall at 1 +
  // 2.6 = 3.6 s and then 4.1 s; a restarted wait would not end until 5 s.
  BrenvikHandle::OnDragJoy.Invoke();
  g.t.Seconds(2.6);
  EXPECT_FALSE(tut2->tutDrag->activeSelf());
  EXPECT_FALSE(tut2->canvasAur->activeSelf());
  g.t.Seconds(0.5);
  EXPECT_TRUE(tut2->canvasAur->activeSelf()) << "4 s after the first drag";
  tut2->HideTutAUR();
  // This tutorial writes the same key as the first-play one but with a different value.
  EXPECT_EQ(engine::PlayerPrefs::GetString("BrenvikTutorial"), "done");
  EXPECT_FALSE(tut2->canvasAur->activeSelf());
  EXPECT_FALSE(setting->canvasTut2->activeSelf());
  EXPECT_TRUE(g.hub->bots->activeSelf());
}

TEST(GlassTutorial, OnTheFirstPlayOnlySchemeTwoLeadsOutOfTheSettings) {
  Glass g({.level = 2, .tutorialDone = false});
  auto* setting = ManageSettingControlBrenvik::Instance();
  setting->panelSetting->SetActive(true);
  // The panel was opened directly and not through its button, and it gets a frame to lock the
  // other ways out before they are checked.
  g.t.Frames(1);
  EXPECT_FALSE(setting->buttonControl1->interactable());
  EXPECT_FALSE(setting->buttonBigClose->interactable());
  EXPECT_FALSE(setting->buttonSmallClose->interactable());
  EXPECT_TRUE(setting->buttonControl2->transform()->GetChild(0)->gameObject()->activeSelf()) << "the pointer";
  setting->buttonControl2->Press();
  // Choosing scheme 2 is what unlocks the buttons that were held back above.
  EXPECT_TRUE(setting->buttonControl1->interactable());
  EXPECT_TRUE(setting->buttonBigClose->interactable());
}

}  // namespace
