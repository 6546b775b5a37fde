/*
 * Exercises the scene hub from outside: scene changes, the input blocker, the pause flag, popups,
 * the back key and the first form of a scene. Each test builds a small shell scene through the
 * rig, calls the hub, steps the test clock by frames or seconds, and then reads public state or
 * the active scene's name. Delayed work happens as the clock moves, so checks just before and just
 * after a due time pin that time down. The current-hub pointer, the last form and the time scale
 * are static, so they carry over from one scene to the next and are set or restored where a test
 * depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HubTestScenes.h"
#include "core/save/DataManager.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/root/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "support/TestWorld.h"

using hubtest::Shell;
using hubtest::ShellOptions;
using hubtest::TestEndPopup;
using hubtest::TestPopup;
using hubtest::TestRevivePopup;

namespace {

// A shell scene loaded at once, the hub awake and started.
struct HubRig {
  test::TestWorld t;
  Shell s;
  explicit HubRig(ShellOptions options = {}) {
    hubtest::RegisterShellScene("HubTest_A", &s, options);
    // Only scene A fills the rig's shell. B and C are registered with nullptr, so after a change
    // the shell doesn't describe the new scene, and tests must reach the new hub through
    // SceneManager::ins.
    hubtest::RegisterShellScene("HubTest_B", nullptr, options);
    hubtest::RegisterShellScene("HubTest_C", nullptr, options);
    t.world.LoadSceneNow("HubTest_A");
    t.Frames(1);
  }
  SceneManager* hub() const { return s.h.hub; }
  bool blocked() const { return hub()->isBlockerShowing(); }
};

// ---- scene changes ----

TEST(SceneManagerHubTest, ChangeFormWithNoDelayLoadsFromTheNextFrame) {
  HubRig r;
  ASSERT_EQ(SceneManager::ins.get(), r.hub());
  // Even a delay of 0 isn't carried out inside the call: the blocker goes up at once, the first
  // frame starts the load and the second one swaps the scene. Stepping one frame at a time lets
  // each stage be seen.
  r.hub()->ChangeForm("HubTest_B", 0);
  EXPECT_TRUE(r.blocked());
  EXPECT_FALSE(r.hub()->async);
  r.t.Frames(1);
  ASSERT_TRUE(r.hub()->async);  // the load has started ...
  EXPECT_EQ(r.hub()->async->sceneName, "HubTest_B");
  EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_A");  // ... and happens at the next frame's start
  r.t.Frames(1);
  EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_B");
  ASSERT_TRUE(SceneManager::ins);
  EXPECT_NE(SceneManager::ins.get(), nullptr);
}

TEST(SceneManagerHubTest, OnlyTheFirstChangeOfASceneTakesEffect) {
  struct Case {
    const char* what;
    float firstDelay;
    int framesBetween;  // before the second request
  };
  const Case cases[] = {
      {"same frame", 0, 0},
      {"while the first waits", 1, 10},
      {"while the load is pending", 0, 1},
  };
  for (const Case& c : cases) {
    HubRig r;
    r.hub()->ChangeForm("HubTest_B", c.firstDelay);
    r.t.Frames(c.framesBetween);
    r.hub()->ChangeForm("HubTest_C", 0);
    // This wait is counted from the second request, so it covers the first one's whole delay with
    // 0.2 to spare: in the waiting case 10 frames have already gone and another 1.2 seconds
    // follow. C, asked for with no delay, would have had time to load if its request had counted.
    r.t.Seconds(c.firstDelay + 0.2);
    EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_B") << c.what;
  }
}

TEST(SceneManagerHubTest, ChangeFormWaitsItsDelayAndBlocksHalfASecondLonger) {
  HubRig r;
  r.s.form->idForm = FormUI::Scene_Tach_Keo;
  // An unknown scene never loads, so the blocker's own end can be watched.
  engine::LogCapture log;
  // With a delay of 1, nothing has been tried at 0.9. By 1.1 the load has been tried and has
  // logged its error, yet the blocker stands until 1 + 0.5 = 1.5, so it is still up at 1.1 and
  // gone at 1.6.
  r.hub()->ChangeForm("NoSuchScene", 1);
  EXPECT_EQ(SceneManager::formLast, FormUI::Scene_Tach_Keo);
  r.t.Seconds(0.9);
  EXPECT_TRUE(r.blocked());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "NoSuchScene"));
  r.t.Seconds(0.2);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "NoSuchScene"));
  EXPECT_TRUE(r.blocked());
  r.t.Seconds(0.5);
  EXPECT_FALSE(r.blocked());
  // The scene has had its change.
  r.hub()->ChangeForm("HubTest_B", 0);
  // A failed load still uses up the scene's single change. Three frames would be enough for an
  // accepted request, since one with no delay needs two.
  r.t.Frames(3);
  EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_A");
}

TEST(SceneManagerHubTest, APendingChangeDiesWithItsScene) {
  HubRig r;
  r.hub()->ChangeForm("HubTest_C", 1);
  // Loading B directly takes away scene A together with the hub that holds the waiting request.
  // The two seconds then run well past the delay of 1, so a request that survived would show up as
  // scene C.
  r.t.world.LoadSceneNow("HubTest_B");
  r.t.Seconds(2);
  EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_B");
}

TEST(SceneManagerHubTest, ChangeFormToleratesASceneWithoutForms) {
  ShellOptions o;
  o.withForm = false;
  HubRig r(o);
  r.hub()->form_GamePlay = nullptr;
  // The last form starts from a value other than None, so the check after the call proves that
  // ChangeForm wrote None and didn't just leave the field alone.
  SceneManager::formLast = FormUI::TugOfWar;
  r.hub()->ChangeForm("HubTest_B", 0);
  EXPECT_EQ(SceneManager::formLast, FormUI::None);
  r.t.Frames(2);
  EXPECT_EQ(r.t.world.activeSceneName(), "HubTest_B");
}

// ---- the current hub ----

TEST(SceneManagerHubTest, InsIsTheCurrentScenesHubAndNeverAStaleOne) {
  HubRig r;
  engine::Ref<SceneManager> first = r.hub();
  // The id is copied now because the hub is gone after the change and its Ref tests false.
  // Comparing ids instead of addresses still works if the new hub happens to get the same memory.
  const auto firstId = first->GetInstanceID();
  EXPECT_EQ(SceneManager::ins.get(), first.get());
  r.hub()->ChangeForm("HubTest_B", 0);
  r.t.Frames(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(SceneManager::ins);
  EXPECT_NE(SceneManager::ins->GetInstanceID(), firstId);
  EXPECT_EQ(SceneManager::ins->gameObject()->name, "SceneManager");

  // Two hubs in one scene: destroying the older leaves the newer in place.
  SceneManager* current = SceneManager::ins;
  // A newly added hub takes over ins inside AddComponent, before any frame runs. A dying hub may
  // therefore clear ins only while ins still points to itself; otherwise the end of the older one
  // would wipe out the newer.
  auto* extra = engine::GameObject::Create("SceneManager2")->AddComponent<SceneManager>();
  EXPECT_EQ(SceneManager::ins.get(), extra);
  engine::GameObject* currentObject = current->gameObject();
  engine::DestroyImmediate(currentObject);
  EXPECT_EQ(SceneManager::ins.get(), extra);
  engine::DestroyImmediate(extra->gameObject());
  EXPECT_FALSE(SceneManager::ins);
}

// ---- the input blocker ----

TEST(SceneManagerHubTest, BlockerTiming) {
  enum Step { BlockOn, BlockOff, Block2s, Block1s, Wait05 };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    double shownUntil;  // seconds after the steps during which it still shows; -1: hidden at once
    bool staysOn;       // shown for good
  };
  // Untimed and timed blocks are kept apart: switching off ends just the untimed one, so "on, two
  // seconds, off" still shows for its two seconds. Timed blocks draw on one count: two of 2
  // seconds asked together end after about 1 second, not after 2 or 4.
  const Case cases[] = {
      {"untimed on", {BlockOn}, 10, true},
      {"untimed on then off", {BlockOn, BlockOff}, -1, false},
      {"two seconds", {Block2s}, 1.9, false},
      {"on, two seconds, off", {BlockOn, Block2s, BlockOff}, 1.9, false},
      {"on, two seconds, still on", {BlockOn, Block2s}, 10, true},
      {"two chains share one count", {Block2s, Block2s}, 0.9, false},
      {"a shorter block does not cut a longer one", {Block2s, Wait05, Block1s}, 0.9, false},
  };
  for (const Case& c : cases) {
    HubRig r;
    ASSERT_FALSE(r.blocked());
    for (Step s : c.steps) {
      // The argument's type picks the behaviour: a bool switches the untimed block, while a number
      // asks for that many seconds. A timed block of one second is therefore written 1.0f and not
      // true.
      switch (s) {
        case BlockOn: r.hub()->BlockInput(true); break;
        case BlockOff: r.hub()->BlockInput(false); break;
        case Block2s: r.hub()->BlockInput(2); break;
        case Block1s: r.hub()->BlockInput(1.0f); break;
        case Wait05: r.t.Seconds(0.5); break;
      }
    }
    if (c.shownUntil < 0) {
      EXPECT_FALSE(r.blocked()) << c.what;
      continue;
    }
    // The end of a timed block is caught from both sides: still showing at shownUntil, gone 0.2
    // later. For the last case this puts the end 0.9 to 1.1 seconds after the third step, which is
    // 1.4 to 1.6 after the first block began.
    r.t.Seconds(c.shownUntil);
    EXPECT_TRUE(r.blocked()) << c.what;
    r.t.Seconds(0.2);
    EXPECT_EQ(r.blocked(), c.staysOn) << c.what;
  }
}

TEST(SceneManagerHubTest, ATimedBlockStandsWhileThePauseHoldsTheClock) {
  HubRig r;
  r.hub()->BlockInput(2);
  r.t.Seconds(1);
  // The countdown follows the scaled clock. One second is used before the pause, the 10 paused
  // seconds take nothing, and 0.9 more brings the count to 1.9 of 2. The last 0.3 carries it to
  // 2.2, past the end.
  r.hub()->isPause = true;
  r.t.Seconds(10);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(r.blocked());
  r.hub()->isPause = false;
  r.t.Seconds(0.9);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(r.blocked());
  r.t.Seconds(0.3);
  EXPECT_FALSE(r.blocked());
}

TEST(SceneManagerHubTest, ThePauseFlagSetsTheClockOnlyWithTheRoot) {
  for (bool withRoot : {true, false}) {
    ShellOptions o;
    o.withRoot = withRoot;
    HubRig r(o);
    r.hub()->isPause = true;
    r.t.Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), withRoot ? 0.0f : 1.0f) << withRoot;
    // The time scale is global, so it is put back to 1 before the next rig runs; a scale left at 0
    // would spoil the case without a root, which expects 1.
    engine::Time::SetTimeScale(1);
  }
}

// ---- popups ----

TEST(SceneManagerHubTest, APopupIsMadeOnFirstUseUnderThePopupCanvasAndReused) {
  struct Opener {
    const char* name;
    void (*open)(SceneManager&);
    // The pointer to member lets one loop read the field that belongs to each opener. The lambdas
    // must capture nothing, or they couldn't be stored as plain function pointers.
    engine::Ref<PopupBase> SceneManager::*field;
  };
  const Opener openers[] = {
      {"Popup_Rate", [](SceneManager& h) { h.ShowPopup_Rate(); }, &SceneManager::popup_Rate},
      {"Popup_EndGame", [](SceneManager& h) { h.ShowPopup_EndGame(true, false); }, &SceneManager::popup_EndGame},
      {"Popup_Revive", [](SceneManager& h) { h.ShowPopup_Revive({}, {}); }, &SceneManager::popup_Revive},
      {"Popup_Settings", [](SceneManager& h) { h.ShowPopup_Settings(); }, &SceneManager::popup_Settings},
      {"Popup_Skin", [](SceneManager& h) { h.ShowPopup_Skin(); }, &SceneManager::popup_Skin},
      {"Popup_Offer", [](SceneManager& h) { h.ShowPopup_Offer(); }, &SceneManager::popup_Offer},
      {"Popup_WinAll", [](SceneManager& h) { h.ShowPopup_WinAll(); }, &SceneManager::popup_WinAll},
      {"Popup_Minigame", [](SceneManager& h) { h.ShowPopup_Minigame(); }, &SceneManager::popup_Minigame},
  };
  for (const Opener& o : openers) {
    HubRig r;
    SceneManager& hub = *r.hub();
    engine::Transform* canvas = r.s.h.popupCanvas->transform();
    EXPECT_FALSE(hub.*o.field) << o.name;
    o.open(hub);
    PopupBase* popup = hub.*o.field;
    ASSERT_TRUE(popup) << o.name;
    EXPECT_EQ(popup->transform()->parent(), canvas) << o.name;
    EXPECT_EQ(popup->gameObject()->name, o.name);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << o.name;
    EXPECT_TRUE(popup->isOpened) << o.name;
    auto* test = dynamic_cast<TestPopup*>(popup);
    EXPECT_EQ(test->shows, 1) << o.name;

    // Closed and opened again: the same instance, drawn last, at full size.
    popup->Close(true);
    // The new child lands behind the popup, leaving the popup at index 0. Reopening must move it
    // to index 1, and a child count of 2 rules out a second copy. The scale is shrunk by hand so
    // that its reset can be seen.
    engine::GameObject::Create("Other", canvas);
    popup->transform()->SetLocalScale(engine::Vector3(0.2f, 0.2f, 0.2f));
    o.open(hub);
    EXPECT_EQ(hub.*o.field, popup) << o.name;
    EXPECT_EQ(canvas->childCount(), 2) << o.name;
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 1) << o.name;
    EXPECT_EQ(popup->transform()->localScale(), engine::Vector3(1, 1, 1)) << o.name;
    EXPECT_EQ(test->shows, 2) << o.name;
  }
}

TEST(SceneManagerHubTest, TheEndPopupTakesItsOutcomeOnceWhileOpen) {
  HubRig r;
  // The two arguments end up in isWin and isLoseItRevive. The second call flips both, so
  // overwriting either one while the popup is open would be noticed.
  r.hub()->ShowPopup_EndGame(false, true);
  auto* end = dynamic_cast<TestEndPopup*>(r.hub()->popup_EndGame.get());
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->isWin);
  EXPECT_TRUE(end->isLoseItRevive);
  // Reported again while open: nothing changes.
  r.hub()->ShowPopup_EndGame(true, false);
  EXPECT_EQ(end->shows, 1);
  EXPECT_FALSE(end->isWin);
  EXPECT_TRUE(end->isLoseItRevive);
  // Once closed it opens again with the new outcome.
  end->Close(false);
  r.hub()->ShowPopup_EndGame(true, false);
  EXPECT_EQ(end->shows, 2);
  EXPECT_TRUE(end->isWin);
  EXPECT_FALSE(end->isLoseItRevive);
}

TEST(SceneManagerHubTest, ReviveCallbacksAreReplacedAndThePopupShownAgain) {
  HubRig r;
  std::vector<std::string> ran;
  r.hub()->ShowPopup_Revive([&] { ran.push_back("c1"); }, [&] { ran.push_back("f1"); });
  auto* revive = dynamic_cast<TestRevivePopup*>(r.hub()->popup_Revive.get());
  ASSERT_TRUE(revive);
  // Unlike the end popup, an open revive popup accepts a second call and replaces both callbacks
  // as a pair. Passing {} therefore clears f1 instead of keeping it, and running _c reaches c2
  // alone.
  r.hub()->ShowPopup_Revive([&] { ran.push_back("c2"); }, {});
  EXPECT_EQ(revive->shows, 2);
  ASSERT_TRUE(revive->_c);
  EXPECT_FALSE(revive->_fail);
  revive->_c();
  EXPECT_EQ(ran, std::vector<std::string>{"c2"});
}

TEST(SceneManagerHubTest, OpenersTolerateMissingPiecesOfTheScene) {
  struct Case {
    const char* what;
    bool withRoot;
    bool withPopupCanvas;
    bool withForm;
    bool emptyTemplate;
    bool opens;
  };
  // The root holds the popup templates, so without it, or with an empty template, the popup can't
  // be made and an error must be logged. The canvas and the current form are optional: the popup
  // is made without them.
  const Case cases[] = {
      {"no root", false, true, true, false, false},
      {"no popup canvas", true, false, true, false, true},
      {"no current form", true, true, false, false, true},
      {"an empty template", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    ShellOptions o;
    o.withRoot = c.withRoot;
    o.withForm = c.withForm;
    if (c.emptyTemplate) o.editRoot = [](GameManager& g) { g.popup_Settings = engine::Prefab(); };
    HubRig r(o);
    if (!c.withPopupCanvas) r.hub()->popupCanvas = nullptr;
    engine::LogCapture log;
    r.hub()->ShowPopup_Settings();
    r.hub()->ShowPopup_EndGame(true, false);
    r.hub()->ShowPopup_Revive({}, {});
    r.hub()->HideForm(true, true);
    EXPECT_EQ(static_cast<bool>(r.hub()->popup_Settings), c.opens) << c.what;
    if (!c.opens) {
      EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.what;
    }
    r.t.Frames(2);
  }
}

// ---- the back key ----

TEST(SceneManagerHubTest, TheBackKeyClosesTheTopPopupThatAllowsIt) {
  struct Case {
    const char* what;
    bool topAllows;
    bool blocker;
    bool noPopup;
    bool closes;
  };
  // The back key asks the top popup alone. When Offer refuses, Settings below it would allow
  // closing but must stay open, because the press isn't passed down.
  const Case cases[] = {
      {"top allows", true, false, false, true},
      {"top refuses", false, false, false, false},
      {"blocker showing", true, true, false, false},
      {"no popup", true, false, true, false},
  };
  for (const Case& c : cases) {
    HubRig r;
    // Settings (allows) below; on top the Offer popup (refuses) or Rate (allows).
    if (!c.noPopup) {
      r.hub()->ShowPopup_Settings();
      if (c.topAllows) r.hub()->ShowPopup_Rate();
      else r.hub()->ShowPopup_Offer();
    }
    if (c.blocker) r.hub()->BlockInput(true);
    PopupBase* top = c.noPopup ? nullptr : (c.topAllows ? r.hub()->popup_Rate.get() : r.hub()->popup_Offer.get());
    PopupBase* below = r.hub()->popup_Settings;
    hubtest::PressBack(r.t);
    if (top) {
      EXPECT_EQ(top->gameObject()->activeSelf(), !c.closes) << c.what;
      EXPECT_EQ(dynamic_cast<TestPopup*>(top)->closes, c.closes ? 1 : 0) << c.what;
    }
    if (below) {
      EXPECT_TRUE(below->gameObject()->activeSelf()) << c.what;
    }
  }
}

TEST(SceneManagerHubTest, EachBackPressClosesOnePopup) {
  HubRig r;
  r.hub()->ShowPopup_Settings();
  r.hub()->ShowPopup_Rate();
  // The popup closed by the first press no longer counts as the top one, so the second press
  // reaches Settings. The checks between the presses would catch a single press closing both.
  hubtest::PressBack(r.t);
  EXPECT_FALSE(r.hub()->popup_Rate->gameObject()->activeSelf());
  EXPECT_TRUE(r.hub()->popup_Settings->gameObject()->activeSelf());
  hubtest::PressBack(r.t);
  EXPECT_FALSE(r.hub()->popup_Settings->gameObject()->activeSelf());
}

// ---- the start of a scene ----

TEST(SceneManagerHubTest, ALaterSceneShowsItsFormAtOnce) {
  HubRig r;  // the loading form was shown earlier in the run
  EXPECT_EQ(r.s.form->shows, 1);
  EXPECT_TRUE(r.s.form->isOpened);
  EXPECT_FALSE(r.blocked());
}

TEST(SceneManagerHubTest, WithoutTheRootTheHubShowsNothing) {
  ShellOptions o;
  o.withRoot = false;
  HubRig r(o);
  // Six seconds outlast the five-second wait of a first start, so a form that was merely late
  // would be seen here.
  r.t.Seconds(6);
  EXPECT_EQ(r.s.form->shows, 0);
  EXPECT_FALSE(r.blocked());
}

}  // namespace
