/*
 * Checks when an app-open advert appears: on a return to the app, after an earlier advert was
 * closed, and during the start-up wait. Each case builds the advert shell or the loading scene in
 * a fresh world and lets simulated time load the advert. The flags and timers that allow or block
 * it sit on the managers, where the cases change them directly. The outcome is read from the trace
 * of advert requests and from the stage.
 */
#include <gtest/gtest.h>

#include "core/hub/SceneManager.h"
#include "engine/core/Log.h"
#include "meta/scenes/LoadingScene.h"
#include "services/AdvertsTestKit.h"
#include "services/scenes/ServiceObjects.h"

using adtest::BuildAdShell;

namespace {

// Adds one for each request that is both of this kind and shown, so refused requests do not count.
// Both keys must be present, since reading a missing key of a const JSON object is undefined.
int Shown(const adtest::TraceOf& requests) {
  int n = 0;
  for (auto& r : requests.seen) n += r["kind"] == "app_open" && r["result"] == "shown";
  return n;
}

}  // namespace

TEST(AppOpenAdManager, ReturningToTheAppShowsAnAdvertOnlyWhenEveryRuleAllows) {
  // The first two rows mark the limit: 15 seconds away are enough, 14 are not. The blocked rows
  // after them stay away for 60, so only the rule they change can hold the advert back.
  struct Case {
    const char* what;
    std::function<void(MaxManager&)> setUp;
    double away;
    bool shows;
  } cases[] = {
      {"long enough away", [](MaxManager&) {}, 15, true},
      {"not long enough", [](MaxManager&) {}, 14, false},
      {"before the first form", [](MaxManager&) { GameManager::ins->isFirstOpen_FormHome = false; }, 60, false},
      {"a rewarded video on screen", [](MaxManager& m) { m.showingVideoAds = true; }, 60, false},
      {"switched off remotely", [](MaxManager&) { DataManager::ins->AOA_SwitchApps = false; }, 60, false},
      {"no seconds needed", [](MaxManager&) { DataManager::ins->AOA_SwitchApps_Seconds = 0; }, 0, true},
      {"rewarded timer capping", [](MaxManager& m) { m.timeWatchAds = 10; }, 60, false},
      {"interstitial timer capping", [](MaxManager& m) { m.timeWatchAdsInter = 10; }, 60, false},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    MaxManager* max = BuildAdShell();
    // Time for the advert to load. The check that follows makes sure that a refusal later is not
    // just a missing advert.
    t.Seconds(2);
    ASSERT_TRUE(AppOpenAdManager::Instance->IsAdAvailable()) << c.what;
    GameManager::ins->isFirstOpen_FormHome = true;
    // Runs after the flag above is set, so that a row can take it back.
    c.setUp(*max);
    adtest::TraceOf requests("advert_request");
    t.world.LeaveApp(c.away);
    t.Seconds(0.6);
    EXPECT_EQ(Shown(requests), c.shows ? 1 : 0) << c.what;
    EXPECT_EQ(sdk::AdStage::IsShowing(), c.shows) << c.what;
    if (c.shows) EXPECT_EQ(GameManager::ins->timeAOA, 0) << c.what;
    // A return never leaves the rewarded video's mark behind.
    EXPECT_FALSE(max->showingVideoAds) << c.what;
  }
}

TEST(AppOpenAdManager, AClosedAdvertIsReplacedByANewOne) {
  test::TestWorld t;
  BuildAdShell();
  t.Seconds(2);
  AppOpenAdManager& m = *AppOpenAdManager::Instance;
  m.ShowAdIfAvailable();
  t.Frames(2);
  EXPECT_TRUE(m.isShowingAd);
  t.Seconds(3.1);
  EXPECT_FALSE(m.isShowingAd);
  // The closed advert is used up and its replacement is still loading; it is ready about a second
  // later.
  EXPECT_FALSE(m.IsAdAvailable());
  t.Seconds(1.1);
  EXPECT_TRUE(m.IsAdAvailable());
}

// The loading scene's start-up wait: an advert loaded in time shows with the form; none
// loaded ends the wait after three more seconds; the switch off shows none.
TEST(AppOpenAdManager, TheStartUpWaitOfTheLoadingScene) {
  struct Case {
    const char* what;
    double fill, loadSeconds;
    const char* server;
    // With an advert ready the form comes at 5 s; without one it comes at 5 + 3 = 8 s.
    double formAt;
    int shown;  // within 20 seconds
  } cases[] = {
      {"loaded in time", 1, 1, nullptr, 5, 1},
      {"loaded late: shown once it comes", 1, 12, nullptr, 8, 1},
      {"never loaded", 0, 1, nullptr, 8, 0},
      {"switched off", 1, 1, R"({"seconds":0.5,"values":{"AOA_FirstOpen":false}})", 5, 1},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    // Set before the scene is loaded, because its managers start asking for adverts as soon as
    // they run. A fill of 0 means that no advert ever arrives.
    sdk::AdStage::Config().appOpen.fill = c.fill;
    sdk::AdStage::Config().appOpen.loadSeconds = c.loadSeconds;
    if (c.server) servicestest::Server(c.server);
    engine::SceneRegistry::Register("Form_Loading", 0, [] {
      shell::BuildLoadingScene();
      services::BuildServiceObjects();
    });
    adtest::TraceOf requests("advert_request");
    // Negative until the first form is shown; the sink below keeps that first time and ignores
    // later forms.
    double formAt = -1;
    int sink = engine::Trace::AddSink([&](std::string_view e, const nlohmann::ordered_json&) {
      if (e == "form_shown" && formAt < 0) formAt = t.world.time.realtimeSinceStartup;
    });
    ASSERT_TRUE(t.world.LoadSceneNow("Form_Loading"));
    t.Seconds(20);
    // The sink holds references to locals of this loop pass, so it has to go before they do.
    engine::Trace::RemoveSink(sink);
    EXPECT_NEAR(formAt, c.formAt, 0.1) << c.what;
    EXPECT_EQ(Shown(requests), c.shown) << c.what;
  }
}
