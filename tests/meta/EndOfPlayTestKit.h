#pragma once
// The shell's run past the loading form with advert and analytics stand-ins that note every
// call, for the tests of home and of the popups that close a play.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"

namespace endtest {

// The hooks made by Hooks() capture this object's address, so it must stay where it is and outlive
// them. A copy would not receive their notes.
struct Calls {
  // Chooses which callback a rewarded advert runs. It is separate from rewardedReady, which only
  // answers the availability question and does not stop an advert from being shown.
  bool rewardedEarned = false;
  bool rewardedReady = false;
  bool analyticsThrow = false;
  std::vector<std::string> rewarded, interstitials, events;
  // Kept instead of run, to finish later (an advert still on screen); empty: run at once.
  bool holdInterstitial = false;
  // Holds one callback: a second held advert replaces the first. The test runs it by hand, and it
  // stays empty if the caller passed no finish.
  std::function<void()> heldInterstitial;

  Services Hooks() {
    Services s;
    s.ads.isRewardedVideoAvailable = [this] { return rewardedReady; };
    s.ads.ShowRewardedAd = [this](const std::string& p, std::function<void()> finish, std::function<void()> fail) {
      rewarded.push_back(p);
      // The chosen callback runs inside the ShowRewardedAd call, so its effects are already there
      // when that call returns.
      if (rewardedEarned) {
        if (finish) finish();
      } else if (fail) {
        fail();
      }
    };
    s.ads.ShowInterstitial = [this](const std::string& p, std::function<void()> finish) {
      interstitials.push_back(p);
      if (holdInterstitial) heldInterstitial = std::move(finish);
      else if (finish) finish();
    };
    // The event is stored before the throw, so a test can check both that the call was made and
    // that the game went on after the failure.
    auto note = [this](std::string e) {
      events.push_back(std::move(e));
      if (analyticsThrow) throw std::runtime_error("analytics down");
    };
    s.analytics.OnSetUserProperty = [note] { note("user_properties"); };
    s.analytics.level_start = [note](const std::string& g, int t) { note("level_start " + g + " " + std::to_string(t)); };
    s.analytics.level_complete = [note](const std::string& g, int d, int t) {
      note("level_complete " + g + " " + std::to_string(d) + " " + std::to_string(t));
    };
    s.analytics.level_fail = [note](const std::string& g, int t) { note("level_fail " + g + " " + std::to_string(t)); };
    s.analytics.total_level = [note](int t, bool w) { note("total_level " + std::to_string(t) + (w ? " win" : " lose")); };
    s.analytics.check_point_xg = [note](int c, const std::string& g, bool w) {
      note("check_point_xg " + std::to_string(c) + " " + g + (w ? " win" : " lose"));
    };
    s.analytics.ads_reward_complete = [note](const std::string& p, int t) {
      note("ads_reward_complete " + p + " " + std::to_string(t));
    };
    // Writes to the log directly instead of through note, so it does not throw even when
    // analyticsThrow is set.
    s.analytics.earn_virtual_currency = [this](const std::string&, int a, const std::string& src) {
      events.push_back("earn " + std::to_string(a) + " " + src);
    };
    return s;
  }
};

// Member order matters: calls exists before the hooks that point to it, and the hooks are
// installed before the shell starts. Destruction runs the other way, so the world goes first.
struct ShellRun {
  Calls calls;
  Services::Scoped services{calls.Hooks()};
  test::TestWorld t;
  ShellRun() { loadingtest::StartLoading(t); }
  GameSave& save() { return DataManager::ins->gameSave; }
  GameManager& root() { return *GameManager::ins; }
  int days() { return static_cast<int>(GameManager::ins->listMiniGame.size()); }
  // A failed assertion returns from this function only; the calling test carries on. The 0.7
  // seconds let the new scene get going before the test looks at it.
  void Load(const std::string& scene) {
    ASSERT_TRUE(t.world.LoadSceneNow(scene));
    t.Seconds(0.7);
  }
  // Plays today's stand-in in season play.
  void LoadDay() { Load(ToString(root().listMiniGame[static_cast<std::size_t>(save().level)].scene)); }
  // Returns null when no popup is there or it is of another type, so a test should check the
  // pointer before using it.
  Popup_EndGame* EndGame(bool win, bool loseItRevive = false) {
    SceneManager::ins->ShowPopup_EndGame(win, loseItRevive);
    return dynamic_cast<Popup_EndGame*>(SceneManager::ins->popup_EndGame.get());
  }
  Popup_Revive* Revive(std::function<void()> c = {}, std::function<void()> fail = {}) {
    SceneManager::ins->ShowPopup_Revive(std::move(c), std::move(fail));
    return dynamic_cast<Popup_Revive*>(SceneManager::ins->popup_Revive.get());
  }
  // Takes the popup as a pointer to a SceneManager member, so one helper serves them all. A popup
  // that was never made counts as closed.
  bool Open(engine::Ref<PopupBase> SceneManager::*field) {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened;
  }
};

}  // namespace endtest
