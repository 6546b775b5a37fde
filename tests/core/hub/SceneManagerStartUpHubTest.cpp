#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/HubTestScenes.h"
#include "core/save/DataManager.h"
#include "core/save/GameSave.h"
#include "core/root/Services.h"
#include "core/scenes/RootObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

using hubtest::Shell;
using hubtest::ShellOptions;

namespace {

// Infinity keeps Now() >= kNever false at any time, so something that doesn't arrive needs no
// branch of its own.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kSlack = 0.15;  // frames and the root's one-second counter

double Now() { return engine::Time::realtimeSinceStartup(); }

// The remote configuration and the app-open advert, arriving at set real times.
struct Arrivals {
  double remote = kNever;
  double ad = kNever;
  std::vector<double> adShows;

  Services Hooks() {
    // The lambdas keep a pointer to this object, so it must outlive the services built from it.
    // The tests declare it before Services::Scoped, which is therefore destroyed first.
    Services s;
    s.remoteConfig.is_fetch_with_firebase = [this] { return Now() >= remote; };
    // A shown advert is used up.
    s.appOpen.IsAdAvailable = [this] { return Now() >= ad && adShows.empty(); };
    s.appOpen.ShowAdIfAvailable = [this] {
      if (Now() >= ad && adShows.empty()) adShows.push_back(Now());
    };
    return s;
  }
};

void StoreReturningPlayer() {
  GameSave save;
  save.isNew = false;
  engine::PlayerPrefs::SetString("GameSave", engine::ToJsonText(save));
}

void SetSwitches(GameManager& root, bool firstOpen, bool sessionStart) {
  auto* data = root.GetComponent<DataManager>();
  data->AOA_FirstOpen = firstOpen;
  data->AOA_SessionStart = sessionStart;
}

TEST(SceneManagerStartUpHubTest, TheLoadingFormWaitsForTheRecordTimeRemoteValuesAndAdvert) {
  struct Case {
    const char* what;
    bool returning;
    bool switchOn;  // AOA_FirstOpen for a new player, AOA_SessionStart for a returning one
    double remote;
    double ad;
    double formAt;
    double adAt;        // kNever: no advert shown
    bool secondChance;  // shown by the wait after the form
  };
  // With nothing arriving the form comes at 5 + 3 = 8. An advert at 6.5 falls inside the three
  // seconds and brings the form with it; one at 9.5 misses them, so the form comes at 8 and the
  // advert follows alone.
  const Case cases[] = {
      {"new, nothing arrives", false, true, kNever, kNever, 8, kNever, false},
      {"new, both early", false, true, 1, 2, 5, 5, false},
      {"new, advert within the 3 seconds", false, true, kNever, 6.5, 6.5, 6.5, false},
      {"new, advert after the 3 seconds", false, true, 1, 9.5, 8, 9.5, true},
      {"new, switch off", false, false, 1, 2, 5, 5, true},
      {"returning, both early", true, true, 1, 2, 5, 5, false},
      {"returning, nothing arrives", true, true, kNever, kNever, 8, kNever, false},
      {"returning, switch off, advert late", true, false, kNever, 12, 5, 12, true},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    if (c.returning) StoreReturningPlayer();
    Arrivals arrivals;
    arrivals.remote = c.remote;
    arrivals.ad = c.ad;
    Services::Scoped services(arrivals.Hooks());
    engine::LogCapture log;

    Shell s;
    ShellOptions o;
    o.firstOpenDone = false;
    o.editRoot = [&](GameManager& root) {
      // The switch for the other kind of player stays on, so a case with switchOn false also
      // proves that the wrong switch isn't read.
      SetSwitches(root, c.returning ? true : c.switchOn, c.returning ? c.switchOn : true);
    };
    hubtest::RegisterShellScene("HubTest_Loading", &s, o);
    t.world.LoadSceneNow("HubTest_Loading");
    t.Frames(1);
    EXPECT_TRUE(s.h.hub->isBlockerShowing()) << c.what;

    // For a form due at 6.5 this stops at 6.35, and the step of 2 * kSlack below ends at 6.65.
    t.Seconds(c.formAt - kSlack - Now());
    EXPECT_EQ(s.form->shows, 0) << c.what;
    EXPECT_TRUE(s.h.hub->isBlockerShowing()) << c.what;
    t.Seconds(2 * kSlack);
    EXPECT_EQ(s.form->shows, 1) << c.what;
    EXPECT_NEAR(s.form->shownAt, c.formAt, kSlack) << c.what;
    EXPECT_FALSE(s.h.hub->isBlockerShowing()) << c.what;

    t.Seconds(15);
    if (c.adAt == kNever) {
      EXPECT_TRUE(arrivals.adShows.empty()) << c.what;
    } else {
      ASSERT_EQ(arrivals.adShows.size(), 1u) << c.what;
      EXPECT_NEAR(arrivals.adShows[0], c.adAt, kSlack) << c.what;
    }
    using engine::LogLevel;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "AOA_RemoteConfig ok"), c.switchOn) << c.what;
    // Expected wherever the switch is on, even with an advert ready from second 2, so this message
    // doesn't tell whether one was missing.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "AOA_Doi load AOA lau qua"), c.switchOn) << c.what;
    // Contains has to match the whole message here: this text also begins the "lan 2" message,
    // which is logged in just the cases where this one must be absent.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "AOA_Goi ham show AOA"), c.adAt != kNever && !c.secondChance)
        << c.what;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "AOA_Goi ham show AOA lan 2"), c.secondChance) << c.what;
    EXPECT_EQ(s.form->shows, 1) << c.what;
  }
}

// A hub that starts after the root: the remote values can end the wait before its own five
// seconds are up, and without them it waits five seconds of its own.
TEST(SceneManagerStartUpHubTest, RemoteValuesEndTheWaitEarlyButNeverHoldItLong) {
  struct Case {
    const char* what;
    double remote;
    double formAt;
  };
  // The hub joins at second 3. Values at 1 still wait for the five-second minimum, values at 6.5
  // end the wait there, and without them the hub's own five seconds end at 3 + 5 = 8.
  const Case cases[] = {
      {"early", 1, 5},
      {"late", 6.5, 6.5},
      {"never", kNever, 8},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    Arrivals arrivals;
    arrivals.remote = c.remote;
    Services::Scoped services(arrivals.Hooks());

    engine::SceneRegistry::Register("HubTest_RootOnly", 600, [] {
      GameManager* root = BuildRootObject(RootObjectData{});
      SetSwitches(*root, false, false);
    });
    t.world.LoadSceneNow("HubTest_RootOnly");
    t.Seconds(3);

    Shell s;
    ShellOptions hubOnly;
    // The root from the first scene must survive this load, since a hub without a root shows no
    // form.
    hubOnly.withRoot = false;
    hubtest::RegisterShellScene("HubTest_Loading", &s, hubOnly);
    t.world.LoadSceneNow("HubTest_Loading");
    t.Seconds(c.formAt - kSlack - Now());
    EXPECT_EQ(s.form->shows, 0) << c.what;
    t.Seconds(2 * kSlack);
    EXPECT_EQ(s.form->shows, 1) << c.what;
    EXPECT_NEAR(s.form->shownAt, c.formAt, kSlack) << c.what;
  }
}

}  // namespace
