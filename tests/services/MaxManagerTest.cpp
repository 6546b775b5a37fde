/*
 * Drives the adverts manager against a scripted advert SDK on simulated time, and checks
 * callbacks, timers, load retries, the banner and the recorded events. Most tests build a Shell,
 * choose what the SDK will do next, make a request, move the clock on and count what ran. The
 * SDK's script and its records are reached through static calls, so a test clears the records
 * after start-up and before the request it measures. Checks made before the clock moves prove that
 * an action ran inside the call; checks made after it prove that it ran exactly once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/root/Services.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "services/AdSettings.h"
#include "services/AdvertsTestKit.h"

using adtest::BuildAdShell;
using adtest::Count;
using adtest::EventNames;

namespace {

// A shell whose SDK has started and loaded one advert of each kind.
struct Shell {
  test::TestWorld t;
  MaxManager* max = nullptr;
  // The world exists before this body runs and the manager does not yet, so `before` is the place
  // for anything start-up reads, such as a stored save record or the build identity.
  explicit Shell(std::function<void()> before = {}) {
    if (before) before();
    max = BuildAdShell();
    // A load is asked for in the first 0.6 seconds and answered about a second later, so two
    // seconds are enough for the first adverts to be ready.
    t.Seconds(2);
  }
};

struct Counts {
  int finish = 0, fail = 0;
};

}  // namespace

// Each row fixes what the SDK does, then checks the return value, both actions and the events. The
// return value says that the SDK was asked to show a video, not that one played: "fails to
// display" returns true and still ends in the failure action.
TEST(MaxManagerRewarded, EachRequestEndsInAtMostOneOfItsActions) {
  struct Case {
    const char* what;
    std::function<void()> decide;  // before the request
    bool returns;
    int finish, fail;
    const char* outcome;  // the analytics event that tells it, or null
    bool showingAfter;
  } cases[] = {
      {"watched to the end", [] { sdk::AdStage::Script(sdk::AdOutcome::Watched); }, true, 1, 0, nullptr, false},
      {"closed early", [] { sdk::AdStage::Script(sdk::AdOutcome::Closed); }, true, 0, 1, nullptr, false},
      {"not ready", [] { sdk::Mediation::ExpireLoaded(); }, false, 0, 1, nullptr, false},
      {"fails to display", [] { sdk::AdStage::Script(sdk::AdOutcome::Fails); }, true, 0, 1, "ads_reward_fail", false},
  };
  for (const Case& c : cases) {
    Shell s;
    // Comes after the shell's two seconds, because expiring adverts has an effect only once some
    // are loaded.
    c.decide();
    Counts n;
    // Drops the start-up events, so the counts below belong to this one request.
    sdk::Analytics::ClearRecorded();
    const bool shown = s.max->ShowRewardedAd("Revive", [&] { ++n.finish; }, [&] { ++n.fail; });
    EXPECT_EQ(shown, c.returns) << c.what;
    // Longer than a whole rewarded video, so a late second callback would be counted too.
    s.t.Seconds(12);
    EXPECT_EQ(n.finish, c.finish) << c.what;
    EXPECT_EQ(n.fail, c.fail) << c.what;
    EXPECT_EQ(s.max->showingVideoAds, c.showingAfter) << c.what;
    auto names = EventNames();
    EXPECT_EQ(Count(names, "ads_reward_click"), 1) << c.what;
    // The show event goes with the request to the SDK, so a video that then fails to display has
    // one show event but no impression.
    EXPECT_EQ(Count(names, "ads_reward_show"), c.returns ? 1 : 0) << c.what;
    if (c.outcome) EXPECT_EQ(Count(names, c.outcome), 1) << c.what;
    // A video that played was paid for.
    const bool played = std::string(c.what) == "watched to the end" || std::string(c.what) == "closed early";
    EXPECT_EQ(Count(names, "ad_impression_rocket"), played ? 1 : 0) << c.what;
  }
}

// An interstitial can show right after the shell is built, so the timer already stands at fifteen
// or more. A value under 1.5 one second after the request therefore means that it went back to
// zero. Both actions are null here, which the manager must accept.
TEST(MaxManagerRewarded, ClosingBeforeTheRewardStillRestartsTheTimer) {
  Shell s;
  sdk::AdStage::Script(sdk::AdOutcome::Closed);
  s.max->ShowRewardedAd("Revive", nullptr, nullptr);
  EXPECT_TRUE(s.max->showingVideoAds);
  s.t.Seconds(1);
  EXPECT_LT(s.max->timeWatchAds, 1.5f);
  EXPECT_FALSE(s.max->showingVideoAds);
}

TEST(MaxManagerRewarded, EditorAndSkipAdsBuildsGrantAtOnceWithoutEvents) {
  for (bool editor : {true, false}) {
    Shell s([editor] {
      // The build identity is set before the manager is built, while the skip-ads flag below has
      // to wait until the root has created GameManager::ins.
      if (editor) engine::Build::identity().isEditor = true;
    });
    if (!editor) GameManager::ins->isSkipAds = true;
    sdk::Analytics::ClearRecorded();
    int finish = 0;
    EXPECT_TRUE(s.max->ShowRewardedAd("Revive", [&] { ++finish; }, nullptr));
    // No time has passed since the request, so the reward was granted inside the call.
    EXPECT_EQ(finish, 1);
    int inter = 0;
    s.max->ShowInterstitial("Home_EndGame", [&] { ++inter; });
    EXPECT_EQ(inter, 1);
    EXPECT_TRUE(servicestest::Events().empty());
    // The identity outlives the shell; without this the next round would still run as an editor
    // build.
    engine::Build::Reset();
  }
}

// A caller's action that throws runs once and leaves the manager ready for the next request;
// a second request while a video is on screen never takes over the first one's actions.
TEST(MaxManagerRewarded, ThrowingActionsAndOverlappingRequestsRunEachActionOnce) {
  Shell s;
  engine::LogCapture log;
  int finish = 0;
  sdk::AdStage::Script(sdk::AdOutcome::Watched);
  s.max->ShowRewardedAd("Revive", [&] {
    ++finish;
    throw std::runtime_error("caller");
  }, nullptr);
  Counts second;
  // The first video is still on screen, so this request is refused and its failure action runs
  // before the call returns.
  EXPECT_FALSE(s.max->ShowRewardedAd("BrenvikHint", [&] { ++second.finish; }, [&] { ++second.fail; }));
  EXPECT_EQ(second.fail, 1);
  s.t.Seconds(12);
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(second.finish, 0);
  EXPECT_EQ(second.fail, 1);
  // The finish action threw, yet the flag is down again. If the exception cut the clean-up short,
  // later requests would be refused as overlapping.
  EXPECT_FALSE(s.max->showingVideoAds);

  // The not-ready path: a throwing failure action runs once.
  sdk::Mediation::ExpireLoaded();
  int fail = 0;
  EXPECT_FALSE(s.max->ShowRewardedAd("Revive", nullptr, [&] {
    ++fail;
    throw std::runtime_error("caller");
  }));
  EXPECT_EQ(fail, 1);
  // The SDK itself failing: the failure action runs once and the call says false.
  s.t.Seconds(2);
  // The two seconds before this let a new video load in place of the expired one. Without them the
  // request would end on the not-ready path and never reach the throwing call.
  sdk::Mediation::ThrowOnNext("ShowRewardedAd");
  fail = 0;
  EXPECT_FALSE(s.max->ShowRewardedAd("Revive", [&] { ++finish; }, [&] { ++fail; }));
  EXPECT_EQ(fail, 1);
  EXPECT_FALSE(s.max->showingVideoAds);
  s.t.Seconds(12);
  EXPECT_EQ(fail, 1);
  // Still one from the first request: the failed one gave no reward, not even late.
  EXPECT_EQ(finish, 1);
}

// The finish action throws in each row, so the table also shows that a caller's exception neither
// escapes the call nor makes the action run twice. The set-up takes the shell because some rows
// change the manager's own timers.
TEST(MaxManagerInterstitial, AlwaysEndsInItsFinishActionOnce) {
  struct Case {
    const char* what;
    std::function<void(Shell&)> setUp;
    bool shows;  // put on screen: finishes when it closes
  } cases[] = {
      {"shown and closed", [](Shell&) {}, true},
      {"capped by the rewarded timer", [](Shell& s) { s.max->timeWatchAds = 14.9f; }, false},
      {"capped by the interstitial timer", [](Shell& s) { s.max->timeWatchAdsInter = 14.9f; }, false},
      {"not ready", [](Shell&) { sdk::Mediation::ExpireLoaded(); }, false},
      {"no-ads flag", [](Shell&) { DataManager::ins->gameSave.isNoAds = true; }, false},
      {"skip-ads build", [](Shell&) { GameManager::ins->isSkipAds = true; }, false},
      {"fails to display", [](Shell&) { sdk::AdStage::Script(sdk::AdOutcome::Fails); }, true},
      {"the SDK throws", [](Shell&) { sdk::Mediation::ThrowOnNext("ShowInterstitial"); }, false},
      {"the SDK throws asking", [](Shell&) { sdk::Mediation::ThrowOnNext("IsInterstitialReady"); }, false},
  };
  for (const Case& c : cases) {
    Shell s;
    engine::LogCapture log;
    c.setUp(s);
    sdk::Analytics::ClearRecorded();
    int finish = 0;
    s.max->ShowInterstitial("Continue_EndGame", [&] {
      ++finish;
      throw std::runtime_error("caller");
    });
    // Before the clock moves, a request that puts nothing on screen must already have finished.
    // The "fails to display" row is marked as showing because its failure is reported only later,
    // through the SDK's callback.
    EXPECT_EQ(finish, c.shows ? 0 : 1) << c.what;
    s.t.Seconds(7);
    EXPECT_EQ(finish, 1) << c.what;
    auto names = EventNames();
    // The click event comes after the no-ads, skip-ads and timer checks but before the readiness
    // check: "not ready" records one, a timer at 14.9 does not.
    const bool asked = std::string(c.what) != "no-ads flag" && std::string(c.what) != "skip-ads build" &&
                       std::string(c.what).rfind("capped", 0) != 0;
    EXPECT_EQ(Count(names, "ads_inter_click"), asked ? 1 : 0) << c.what;
    // Reported as shown just before the SDK is asked to show it.
    const bool reported = c.shows || std::string(c.what) == "the SDK throws";
    // "the SDK throws asking" stops at the readiness check and so has no show event, while "the
    // SDK throws" fails one step later and has one.
    EXPECT_EQ(Count(names, "ads_inter_show"), reported ? 1 : 0) << c.what;
  }
}

TEST(MaxManagerInterstitial, BothTimersMustReachFifteenGameSecondsAndStandWhilePaused) {
  Shell s;
  s.max->timeWatchAds = 0;
  // With the time scale at zero, twenty real seconds add nothing to the timer, so the request
  // below is still capped and finishes at once.
  engine::Time::SetTimeScale(0);
  s.t.Seconds(20);
  EXPECT_LT(s.max->timeWatchAds, 0.01f);
  int finish = 0;
  sdk::Analytics::ClearRecorded();
  s.max->ShowInterstitial("", [&] { ++finish; });
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(Count(EventNames(), "ads_inter_show"), 0);
  engine::Time::SetTimeScale(1);
  // Slightly over fifteen, so that rounding in the sum of the frame times cannot leave the timer
  // just short of the limit.
  s.t.Seconds(15.1);
  EXPECT_GE(s.max->timeWatchAds, 15.0f);
  s.max->ShowInterstitial("", nullptr);
  EXPECT_EQ(Count(EventNames(), "ads_inter_show"), 1);
  // The interstitial timer restarts when the advert is shown, not when it closes, as no time has
  // passed since the call.
  EXPECT_LT(s.max->timeWatchAdsInter, 0.01f);
}

TEST(MaxManagerLoads, TheBackOffDoublesUpToSixtyFourSeconds) {
  // Attempts count from one: attempt 1 waits 2 seconds, attempt 6 waits 64, and later ones stay at
  // 64.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_EQ(MaxManager::RetryDelay(attempt), expected[attempt - 1]);
}

// Every load fails: retries follow the back-off, and an extra load asked for meanwhile does
// not start a second chain of retries.
TEST(MaxManagerLoads, OnePendingRetryPerKind) {
  test::TestWorld t;
  // Set before the build so that the very first load finds no advert.
  sdk::AdStage::Config().rewarded.fill = 0;
  MaxManager* max = BuildAdShell();
  t.Seconds(0.6);  // started, first load asked
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 1);
  t.Seconds(1.0);  // failed: retry in 2 s
  EXPECT_EQ(max->rewardedRetryAttempt, 1);
  // The game asks for a video meanwhile (not ready: it loads again).
  EXPECT_FALSE(max->ShowRewardedAd("Revive", nullptr, nullptr));
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 2);
  // The clock is now at about 2.65 seconds. The first failure, near 1.5, had set a retry for about
  // 3.5; the second, near 2.6, must replace it with one at about 6.6.
  t.Seconds(1.05);  // that load fails too: one retry, 4 s away
  EXPECT_EQ(max->rewardedRetryAttempt, 2);
  // Now about 6.55 seconds, well past 3.5: a count still at two shows that the older retry was
  // dropped.
  t.Seconds(3.9);
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 2);
  t.Seconds(0.2);
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 3);
  // Then 8 s; no second chain ever adds loads in between.
  t.Seconds(1.0 + 7.7);
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 3);
  t.Seconds(0.2);
  EXPECT_EQ(sdk::Mediation::LoadsAsked("rewarded"), 4);
  // That one fails too (16 s more); the next succeeds and sets the count back.
  sdk::AdStage::Config().rewarded.fill = 1;
  // One second for the fourth load to fail, sixteen of back-off, one for the fifth load to arrive,
  // and a little to spare.
  t.Seconds(1.0 + 16 + 1.2);
  EXPECT_EQ(max->rewardedRetryAttempt, 0);
  EXPECT_TRUE(max->isRewardedVideoAvailable());
}

// Thirty seconds would hold several retries (2 + 4 + 8 is only 14), so a count of zero means that
// no chain was ever started.
TEST(MaxManagerLoads, OfflineOrNoAdsNoInterstitialIsAskedForAndNoRetry) {
  for (bool offline : {true, false}) {
    test::TestWorld t;
    if (offline) engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    else servicestest::Store(R"({"isNew":false,"isNoAds":true})");
    MaxManager* max = BuildAdShell();
    t.Seconds(30);
    EXPECT_EQ(sdk::Mediation::LoadsAsked("interstitial"), 0) << offline;
    EXPECT_EQ(max->interstitialRetryAttempt, 0);
    // Reachability is not part of the test world, so it has to be put back before the next round.
    engine::Device::Reset();
  }
}

TEST(MaxManagerBanner, ShowsOnceItExistsUnlessNoAds) {
  struct Case {
    const char* what;
    bool noAds, skipAds;
    bool visible;
  } cases[] = {{"asked before the SDK made it", false, false, true},
               {"no-ads flag", true, false, false},
               {"skip-ads build", false, true, false}};
  for (const Case& c : cases) {
    test::TestWorld t;
    // The no-ads flag travels in the stored record and skip-ads in the root's data. Both must be
    // in place before the build, because the root asks for the banner as it starts.
    if (c.noAds) servicestest::Store(R"({"isNew":false,"isNoAds":true})");
    RootObjectData data = servicestest::Catalogue();
    data.isSkipAds = c.skipAds;
    // Begins listening before the build, so that a banner shown early would be counted as well.
    adtest::TraceOf banner("banner");
    BuildAdShell(data);
    t.Frames(2);  // the root asked for it at start; the SDK has not made it yet
    EXPECT_FALSE(sdk::AdStage::BannerVisible()) << c.what;
    t.Seconds(1);
    EXPECT_EQ(sdk::AdStage::BannerVisible(), c.visible) << c.what;
    EXPECT_EQ(engine::GameObject::Find("AdvertBanner/Strip") != nullptr, c.visible) << c.what;
    // The early request is remembered and carried out once, not repeated on later frames.
    EXPECT_EQ(banner.seen.size(), c.visible ? 1u : 0u) << c.what;
  }
}

TEST(MaxManagerBanner, HideAndShowFollowTheRoot) {
  test::TestWorld t;
  MaxManager* max = BuildAdShell();
  t.Seconds(1);
  ASSERT_TRUE(sdk::AdStage::BannerVisible());
  max->HideBanner();
  EXPECT_FALSE(sdk::AdStage::BannerVisible());
  max->ShowBanner();
  EXPECT_TRUE(sdk::AdStage::BannerVisible());
}

TEST(MaxManagerAttribution, EventsOfShowsAndClicks) {
  Shell s;
  // A click rate of one makes every advert clicked, so the click events below do not depend on
  // chance.
  sdk::AdStage::Config().interstitial.click = 1;
  sdk::AdStage::Config().rewarded.click = 1;
  sdk::Attribution::ClearRecorded();
  s.max->ShowInterstitial("", nullptr);
  s.t.Seconds(6);
  s.max->timeWatchAds = 30;
  s.max->ShowRewardedAd("Revive", nullptr, nullptr);
  s.t.Seconds(11);
  // The order counts as well as the names: the checks below pick the two click events by their
  // places, 2 and 4.
  EXPECT_EQ(adtest::AttributionNames(),
            (std::vector<std::string>{"show_inter", "event_interstitial_ad_impression", "event_interstitial_ad_clicked",
                                      "show_rewarded", "event_video_reward_clicked"}));
  auto events = sdk::Attribution::Recorded();
  EXPECT_EQ(events[2].values, (std::map<std::string, std::string>{{"interstitial_ad_clicked", "interstitial_ad_clicked"}}));
  EXPECT_EQ(events[4].values, (std::map<std::string, std::string>{{"clicked_video", "clicked_video"}}));
  EXPECT_EQ(sdk::Mediation::UserId(), sdk::Attribution::GetDeviceId());
}

TEST(MaxManagerHooks, TheCoreReachesTheManagerThroughItsHooks) {
  Shell s;
  // From here on only the Services front is used, so the test fails if the manager has not hooked
  // itself in.
  EXPECT_TRUE(Services::Ask(Services::Get().ads.isRewardedVideoAvailable));
  int finish = 0;
  sdk::AdStage::Script(sdk::AdOutcome::Watched);
  Services::ShowRewardedAd("SelectCharacter_FirstOpen", [&] { ++finish; }, nullptr);
  s.t.Seconds(11);
  EXPECT_EQ(finish, 1);
}

TEST(MaxManagerUnits, TheAppleUnitsOnApplePhones) {
  Shell s;
  const AdSettings& a = AdSettings::settings();
  EXPECT_EQ(s.max->RewardedAdUnitId(), a.RewardedAdUnitId);
  // Changing the flag on a running manager changes the next answer, so the unit is chosen at each
  // call and not kept from start-up.
  s.max->isIOS = true;
  EXPECT_EQ(s.max->RewardedAdUnitId(), a.RewardedAdUnitId_IOS);
  EXPECT_EQ(s.max->InterstitialAdUnitId(), a.InterstitialAdUnitId_IOS);
  EXPECT_EQ(s.max->BannerAdUnitId(), a.BannerAdUnitId_IOS);
}

// A second interstitial asked for while one is on screen finishes at once; the first keeps its
// own action, which runs when it closes.
TEST(MaxManagerInterstitial, ASecondRequestNeverTakesTheFirstOnesAction) {
  Shell s;
  int first = 0, second = 0;
  s.max->ShowInterstitial("Continue_EndGame", [&] { ++first; });
  // Two frames put the first advert on screen, which makes the second request a true overlap.
  s.t.Frames(2);
  s.max->ShowInterstitial("Retry_EndGame", [&] { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  s.t.Seconds(6);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(MaxManagerRewarded, TheNoAdsFlagLeavesRewardedVideosOn) {
  Shell s([] { servicestest::Store(R"({"isNew":false,"isNoAds":true})"); });
  // Stops here if the record was not loaded, since the checks on rewarded videos would then pass
  // without the flag being in force.
  ASSERT_TRUE(DataManager::ins->gameSave.isNoAds);
  int finish = 0;
  sdk::AdStage::Script(sdk::AdOutcome::Watched);
  EXPECT_TRUE(s.max->ShowRewardedAd("OfferSkin_VideoAds", [&] { ++finish; }, nullptr));
  s.t.Seconds(11);
  EXPECT_EQ(finish, 1);
  EXPECT_FALSE(sdk::AdStage::BannerVisible());
}
