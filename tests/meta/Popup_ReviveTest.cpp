/*
 * Checks the popup that offers a revival after a death: its countdown, the video that revives,
 * giving up, and how it treats a race in progress. A test builds a ShellRun, sets the ad behaviour
 * and game flags, loads a scene, and only then opens the popup through Die. The callbacks passed
 * there record their runs in a Counts, which the test compares with the popup's own state, the
 * recorded ad calls and the saved death count. Time moves only when the test advances it, so the
 * countdown can be sampled between ticks.
 */
#include <gtest/gtest.h>

#include "core/hub/Form_GamePlay.h"
#include "core/hub/IRedLightGreenLight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "meta/EndOfPlayTestKit.h"

using endtest::ShellRun;

namespace {

// The race as the revive popup sees it.
class RaceStandIn : public IRedLightGreenLight {
 public:
  // Counted rather than flagged, so that a call made twice shows up as well as one left out.
  int paused = 0, resumed = 0, reborn = 0;
  void PauseSounds() override { ++paused; }
  void ResumeSounds() override { ++resumed; }
  void RebornPlayer() override { ++reborn; }
  int DollTurn() const override { return 0; }
};

struct Counts {
  int revived = 0, gaveUp = 0;
  float timeScaleAtRevive = -1;
};

// Both lambdas keep a reference to n, so n must stay alive for as long as either of them can still
// run.
Popup_Revive* Die(ShellRun& w, Counts& n) {
  return w.Revive(
      [&n] {
        ++n.revived;
        n.timeScaleAtRevive = engine::Time::timeScale();
      },
      [&n] { ++n.gaveUp; });
}

}  // namespace

TEST(Popup_Revive, WithNoVideoTheCountRunsThreeTwoOneZeroAndGivesUp) {
  ShellRun w;
  // With the interstitial off, the end popup can be checked right after the count runs out, with
  // no ad to finish first.
  DataManager::ins->Enable_ShowInterPopupRevive = false;
  w.LoadDay();
  Counts n;
  Popup_Revive* p = Die(w, n);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txt_Time->text, "3");
  EXPECT_EQ(p->txt_Money->text, "200");
  w.t.Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands";
  std::vector<std::string> shown;
  // The game clock stands at 0 here, yet the text must still change, so the count cannot run on
  // scaled time.
  for (int s = 0; s < 3; ++s) {
    w.t.Seconds(1.0);
    shown.push_back(p->txt_Time->text);
    EXPECT_EQ(p->image_ButtonFree->color, Popup_Revive::kNotReady);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  // The 0 stays up for a second of its own: the popup is still open about 3 s in and closes in the
  // fourth second, with 0.05 s of margin.
  EXPECT_TRUE(p->isOpened);
  w.t.Seconds(1.05);
  EXPECT_FALSE(p->isOpened);
  EXPECT_EQ(n.gaveUp, 1);
  EXPECT_EQ(n.revived, 0);
  auto* end = dynamic_cast<Popup_EndGame*>(SceneManager::ins->popup_EndGame.get());
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isOpened);
  EXPECT_TRUE(end->isLoseItRevive);
  EXPECT_FALSE(SceneManager::ins->isPause);
  EXPECT_EQ(w.save().dieCount_levelCur, 1) << "one death, counted once";
}

TEST(Popup_Revive, AVideoWatchedAtOneRevivesWithTheClockRunningAgain) {
  ShellRun w;
  w.calls.rewardedEarned = true;
  w.calls.rewardedReady = true;
  w.LoadDay();
  Counts n;
  Popup_Revive* p = Die(w, n);
  // The text goes 3, 2 at one second, 1 at two; the extra 0.05 s puts the check safely past the
  // second tick.
  w.t.Seconds(2.05);
  ASSERT_EQ(p->txt_Time->text, "1");
  EXPECT_EQ(p->image_ButtonFree->color, Popup_Revive::kReady);
  p->Btn_ReviveByAds();
  EXPECT_EQ(w.calls.rewarded, (std::vector<std::string>{"Revive"}));
  EXPECT_FALSE(p->isOpened);
  EXPECT_EQ(n.revived, 1);
  EXPECT_EQ(n.gaveUp, 0);
  EXPECT_FALSE(SceneManager::ins->isPause) << "the revive action runs with the clock restarted";
  EXPECT_EQ(w.calls.events.back(), "ads_reward_complete Revive By Ads 0");
  // Five seconds outlast the whole count, so a countdown left running after the revival would have
  // given up by now.
  w.t.Seconds(5);
  EXPECT_EQ(n.revived, 1) << "once";
  EXPECT_FALSE(SceneManager::ins->popup_EndGame);
}

TEST(Popup_Revive, AVideoClosedEarlyLetsTheCountGoOnFromWhereItHeld) {
  ShellRun w;
  w.calls.rewardedEarned = false;
  w.LoadDay();
  Counts n;
  Popup_Revive* p = Die(w, n);
  w.t.Seconds(1.05);
  ASSERT_EQ(p->txt_Time->text, "2");
  // While a video is pending the count holds.
  p->isWacthingVideoAds = true;
  // Three seconds would be enough to run from 2 to the end, so an unchanged 2 proves the hold.
  w.t.Seconds(3);
  EXPECT_EQ(p->txt_Time->text, "2");
  p->isWacthingVideoAds = false;
  p->Btn_ReviveByAds();  // not earned: the fail action clears the hold at once
  EXPECT_FALSE(p->isWacthingVideoAds);
  EXPECT_TRUE(p->isOpened);
  // The held time is not caught up: one more second takes 2 to 1 and no further.
  w.t.Seconds(1.0);
  EXPECT_EQ(p->txt_Time->text, "1");
}

TEST(Popup_Revive, GivingUpRunsTheGameActionFirstAndTheEndPopupAfterTheInterstitial) {
  ShellRun w;
  // Keeps the ad's completion back as heldInterstitial, so the test decides when the ad ends.
  w.calls.holdInterstitial = true;
  w.LoadDay();
  Counts n;
  Popup_Revive* p = Die(w, n);
  p->Btn_LoseIt();
  EXPECT_EQ(n.gaveUp, 1);
  EXPECT_EQ(w.calls.interstitials, (std::vector<std::string>{"Revive"}));
  EXPECT_FALSE(SceneManager::ins->popup_EndGame) << "not before the interstitial has finished";
  // A second press and the loops that end meanwhile end nothing again.
  p->Btn_LoseIt();
  // Longer than the four-second count, so a timeout that gave up again would show as a second call
  // or ad.
  w.t.Seconds(4.5);
  EXPECT_EQ(w.calls.interstitials.size(), 1u);
  EXPECT_EQ(n.gaveUp, 1);
  w.calls.heldInterstitial();
  EXPECT_FALSE(p->isOpened);
  ASSERT_TRUE(SceneManager::ins->popup_EndGame);
  EXPECT_TRUE(SceneManager::ins->popup_EndGame->isOpened);
  EXPECT_EQ(w.save().dieCount_levelCur, 1);
}

TEST(Popup_Revive, EitherActionMayBeEmptyAndANewDeathReplacesBoth) {
  ShellRun w;
  DataManager::ins->Enable_ShowInterPopupRevive = false;
  w.calls.rewardedEarned = true;
  w.LoadDay();
  Counts first, second;
  Die(w, first);
  Popup_Revive* p = Die(w, second);  // shown again while open: the count restarts
  EXPECT_EQ(p->txt_Time->text, "3");
  p->Btn_ReviveByAds();
  // The first death's callbacks were replaced, not queued, while both deaths still count in the
  // save.
  EXPECT_EQ(first.revived, 0);
  EXPECT_EQ(second.revived, 1);
  EXPECT_EQ(w.save().dieCount_levelCur, 2);
  p = w.Revive({}, {});
  p->Btn_LoseIt();
  EXPECT_TRUE(SceneManager::ins->popup_EndGame->isOpened);
}

TEST(Popup_Revive, InChallengePlayTheChallengeCountsTheDeath) {
  ShellRun w;
  w.root().isPlay_PopupChallenges = true;
  w.root().formGamePlay = MiniGame::SutDat_Reskin;
  // The flag and the form are set before this lookup, and the key is checked below so that the
  // right record is being watched.
  MiniGame_Save* record = Popup_EndGame::ChallengeRecord();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->keyID, "SutDat_Reskin");
  w.Load("SutDat_Reskin");
  Counts n;
  Die(w, n);
  EXPECT_EQ(record->dieCount_levelCur, 1);
  EXPECT_EQ(w.save().dieCount_levelCur, 0);
}

TEST(Popup_Revive, TheRaceIsHeldStillAndBroughtBackOnlyWhenTheFormPlaysIt) {
  const struct {
    const char* scene;
    bool watch;
    int paused, resumed, reborn;
  } table[] = {
      {"RedLightGreenLight_reskin", true, 1, 1, 1},
      {"RedLightGreenLight_reskin", false, 1, 1, 0},
      {"Quelmar_ios", true, 0, 0, 0},  // another game's form with a race set is left alone
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.scene) + (row.watch ? " watched" : " given up"));
    // A fresh run for each row, so no pause, revival or ad carries over into the next.
    ShellRun w;
    DataManager::ins->Enable_ShowInterPopupRevive = false;
    w.calls.rewardedEarned = true;
    w.Load(row.scene);
    Form_GamePlay* form = SceneManager::ins->form_GamePlay;
    ASSERT_NE(form, nullptr);
    auto* race = form->gameObject()->AddComponent<RaceStandIn>();
    form->redLightGreenLight = race;
    Counts n;
    Popup_Revive* p = Die(w, n);
    EXPECT_EQ(race->paused, row.paused);
    if (row.watch) p->Btn_ReviveByAds();
    else p->Btn_LoseIt();
    EXPECT_EQ(race->resumed, row.resumed);
    EXPECT_EQ(race->reborn, row.reborn);
  }
  // The race gone (or never there): nothing is read from it.
  ShellRun w;
  w.Load("RedLightGreenLight_reskin");
  SceneManager::ins->form_GamePlay->redLightGreenLight.reset();
  Counts n;
  EXPECT_NE(Die(w, n), nullptr);
  // Now the form that would lead to the race is missing too, and the popup must still open.
  SceneManager::ins->form_GamePlay.reset();
  EXPECT_NE(Die(w, n), nullptr);
}
