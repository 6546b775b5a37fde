/*
 * Builds the root object in a test world and steps it through frames to check start-up, banner,
 * timed check points, the single-instance rule and the platform flag. Hooks record service calls
 * as text, which the tests then count or compare. Hooks and the stored record have to be in place
 * before the first frame runs, since the root loads the record and starts the banner in that
 * frame. BuildRoot alone is enough for the instance pointer and isIOS.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

using coretest::BuildRoot;
using coretest::Store;

namespace {

// A record with isNew false, which makes the launch a returning one.
const char* kReturning = R"({"isNew":false,"sessionCount":1,"timeLastOpen":"27/12/2026 08:00:00"})";

// Exact quarter-second frames: every real-time second is four frames.
constexpr float kQuarter = 0.25f;

}  // namespace

TEST(GameManager, StartSetsTheFrameRateLoadsTheRecordThenStartsTheMusicAndBanner) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services hooks = services.Hooks();
  // Stays -1 if the hook never runs, so the later check for 0 proves both that the load reached
  // the hook and that no music had played by then.
  int musicPlaysAtLoad = -1;
  // Replaced before the hooks are moved into the scope. It samples the play count in the middle of
  // the load, which a check after the frame could not do.
  hooks.analytics.OnSetUserProperty = [&] { musicPlaysAtLoad = engine::AudioRecord::Count("menu_music"); };
  Services::Scoped scoped(std::move(hooks));
  Store(R"({"isNew":false,"volumeMusic":30,"timeLastOpen":"27/12/2026 08:00:00"})");
  engine::LogCapture log;
  GameManager* root = BuildRoot();
  EXPECT_EQ(GameManager::ins.get(), root);
  EXPECT_TRUE(root->gameObject()->isPersistent());
  t.Frames(1);

  EXPECT_EQ(engine::Time::targetFrameRate(), 90);
  EXPECT_EQ(engine::Time::vSyncCount(), 0);
  EXPECT_EQ(root->timeAOA, 30);
  EXPECT_EQ(musicPlaysAtLoad, 0);
  ASSERT_EQ(engine::AudioRecord::Count("menu_music"), 1);
  // Its first gain comes from the loaded record: 0.5 x 30 x 0.01.
  EXPECT_FLOAT_EQ(engine::AudioRecord::plays().back().volume, 0.15f);
  EXPECT_EQ(services.Count("ShowBanner"), 1);
  EXPECT_TRUE(root->isShowingBanner);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Hiển thị Banner"));

  // Five more seconds of frames must not ask for the banner again.
  t.Seconds(5, kQuarter);
  EXPECT_EQ(services.Count("ShowBanner"), 1);
}

TEST(GameManager, CheckBannerFollowsTheNoAdsFlag) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped scoped(services.Hooks());
  Store(R"({"isNew":false,"isNoAds":true})");
  engine::LogCapture log;
  GameManager* root = BuildRoot();
  t.Frames(1);
  EXPECT_EQ(services.Count("ShowBanner"), 0);
  EXPECT_EQ(services.Count("HideBanner"), 0);
  EXPECT_FALSE(root->isShowingBanner);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Ẩn Banner"));

  // The flag is changed behind the root's back, so nothing happens until CheckBanner compares it
  // with isShowingBanner. The second call in each pair finds them in agreement and sends nothing,
  // which is why the counts stay at 1.
  DataManager::ins->gameSave.isNoAds = false;
  root->CheckBanner();
  root->CheckBanner();
  EXPECT_EQ(services.Count("ShowBanner"), 1);
  DataManager::ins->gameSave.isNoAds = true;
  root->CheckBanner();
  root->CheckBanner();
  EXPECT_EQ(services.Count("HideBanner"), 1);
  EXPECT_FALSE(root->isShowingBanner);
}

TEST(GameManager, FirstLaunchCheckPointsRunOnRealTimeWhilePaused) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped scoped(services.Hooks());
  GameManager* root = BuildRoot();
  // Picks the second name in the check point text: index 2 is TugOfWar_Reskin_2.
  root->levelMax = 2;
  t.Frames(1, kQuarter);
  // Stops scaled time after the first frame. Counters driven by scaled time would stand still from
  // here on and no check point would come.
  engine::Time::SetTimeScale(0);

  struct Step {
    double until;   // real seconds since the first frame
    int checkPoints;
  };
  // Check points come every 30 real seconds and stop after 30 of them: none at 29.5, the first by
  // 30.25, the thirtieth by 900.25 (30 x 30 = 900). At 935 a thirty-first would already have been
  // due at 930.
  const Step steps[] = {{29.5, 0}, {30.25, 1}, {60.25, 2}, {900.25, 30}, {935, 30}, {1200, 30}};
  double elapsed = 0;
  for (const Step& s : steps) {
    // Runs only the difference to the next step, such as 30.25 - 29.5 = 0.75 s, three
    // quarter-second frames.
    t.Seconds(s.until - elapsed, kQuarter);
    elapsed = s.until;
    EXPECT_EQ(services.Count("check_point"), s.checkPoints) << "at " << s.until;
  }
  std::vector<std::string> sent;
  for (const auto& c : services.calls)
    if (c.rfind("check_point", 0) == 0) sent.push_back(c);
  // Fatal, because front() and back() need a non-empty list.
  ASSERT_EQ(sent.size(), 30u);
  EXPECT_EQ(sent.front(), "check_point 1 RedLightGreenLight_reskin TugOfWar_Reskin_2");
  EXPECT_EQ(sent.back(), "check_point 30 RedLightGreenLight_reskin TugOfWar_Reskin_2");
  // The counters go on after the last check point. timeAOA starts at 30, so 1200 seconds bring it
  // to 1230.
  EXPECT_EQ(root->timeCheckPoint, 1200);
  EXPECT_EQ(root->timeOffer, 1200);
  EXPECT_EQ(root->timeAOA, 1230);
}

TEST(GameManager, NoCheckPointsAfterTheFirstLaunch) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped scoped(services.Hooks());
  Store(kReturning);
  GameManager* root = BuildRoot();
  t.Seconds(1000, kQuarter);
  EXPECT_EQ(services.Count("check_point"), 0);
  EXPECT_EQ(root->timeCheckPoint, 0);
  // The offer timer runs for returning players too, so the missing check points are not due to a
  // stopped clock. The bound leaves one second of slack.
  EXPECT_GE(root->timeOffer, 999);
}

TEST(GameManager, CheckPointNamesStayInsideTheCatalogue) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped scoped(services.Hooks());
  GameManager* root = BuildRoot();
  root->levelMax = 12;  // past the end
  t.Seconds(31, kQuarter);
  ASSERT_EQ(services.Count("check_point"), 1);
  // An index with no mini-game gives the name None, and the check point is still sent.
  EXPECT_EQ(services.calls.back(), "check_point 1 RedLightGreenLight_reskin None");
}

TEST(GameManager, ASecondRootDestroysItselfAndTheFirstKeepsTheRun) {
  test::TestWorld t;
  GameManager* first = BuildRoot();
  DataManager* firstData = DataManager::ins;
  t.Seconds(3, kQuarter);
  first->levelMinigame = 4;
  // Held as a Ref because the object destroys itself during the next frames. The Ref then tests
  // false, where a raw pointer would dangle.
  engine::Ref<GameManager> second = BuildRoot();
  t.Frames(2, kQuarter);
  EXPECT_EQ(GameManager::ins.get(), first);
  EXPECT_EQ(DataManager::ins.get(), firstData);
  EXPECT_FALSE(second);
  EXPECT_EQ(first->levelMinigame, 4);
  // The three seconds counted before the second root appeared are still there.
  EXPECT_GE(first->timeOffer, 3);
  // The first root's music played once; the second never started.
  EXPECT_EQ(engine::AudioRecord::Count("menu_music"), 1);
}

TEST(GameManager, IsIOSFollowsThePlatform) {
  struct Case {
    engine::Platform platform;
    bool isEditor;
    bool isIOS;
  };
  const Case cases[] = {
      {engine::Platform::Desktop, false, false},
      {engine::Platform::AndroidLike, false, false},
      {engine::Platform::AppleLike, false, true},
      {engine::Platform::AppleDesktop, false, true},
      {engine::Platform::AppleDesktop, true, true},
      {engine::Platform::Desktop, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    test::TestWorld t;
    // Set before BuildRoot, as isIOS is read straight after it without a frame being run.
    engine::Build::identity().platform = c.platform;
    engine::Build::identity().isEditor = c.isEditor;
    GameManager* root = BuildRoot();
    EXPECT_EQ(root->isIOS, c.isIOS);
    // The identity is shared by the whole process, so it is put back for the next row and the next
    // test.
    engine::Build::Reset();
  }
}

TEST(GameManager, InsIsEmptyOnceTheWorldIsGone) {
  {
    test::TestWorld t;
    BuildRoot();
    t.Frames(1);
    EXPECT_TRUE(GameManager::ins);
  }
  // The inner scope has destroyed the world. Both pointers must be empty by now, or the next test
  // would start with a stale instance.
  EXPECT_FALSE(GameManager::ins);
  EXPECT_FALSE(DataManager::ins);
}
