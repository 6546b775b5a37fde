/*
 * Plays adverts and attribution events in the simulated time of a TestWorld and checks which
 * notifications come, and in what order. The mediation tests attach listeners, start the SDK, ask
 * for an advert, let the load time pass and then show it. AdStage supplies the settings and the
 * outcome of a show, so a test sets these before the step they affect. Nothing is delivered unless
 * the test advances the time, which is why the waits are a little longer than the load or video
 * they cover.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "sdk/AdStage.h"
#include "sdk/AppOpenNetwork.h"
#include "sdk/Attribution.h"
#include "sdk/Mediation.h"
#include "support/TestWorld.h"

using sdk::AdStage;
using sdk::Mediation;

namespace {

const std::string kKey(86, 'k');
// Sixteen hexadecimal digits in small letters; LoadsThatFail sends a unit id with capitals and has
// it refused.
const std::string kUnit = "0123456789abcdef";

void WriteConfig(const std::string& text) { engine::WriteFileAtomic(engine::DataFolder::File(AdStage::kFileName), text); }

// The notifications of both full-screen kinds, in the order they came.
struct Heard {
  std::vector<std::string> names;
  // The handlers keep a pointer to this object, so it must stay in place and alive while
  // notifications can still come. They copy kind, because the argument is usually a temporary
  // string made from a literal.
  void Listen(Mediation::FullScreenEvents& e, const std::string& kind) {
    e.OnAdLoadedEvent.Add([this, kind](const std::string&, const sdk::AdInfo&) { names.push_back(kind + " loaded"); });
    e.OnAdLoadFailedEvent.Add([this, kind](const std::string&, const sdk::ErrorInfo& err) {
      // The code becomes part of the entry, so one comparison of the list also checks the reason
      // for the failure.
      names.push_back(kind + " load failed " + std::to_string(err.Code));
    });
    e.OnAdDisplayFailedEvent.Add([this, kind](const std::string&, const sdk::ErrorInfo&, const sdk::AdInfo&) {
      names.push_back(kind + " display failed");
    });
    e.OnAdDisplayedEvent.Add([this, kind](const std::string&, const sdk::AdInfo&) { names.push_back(kind + " displayed"); });
    e.OnAdClickedEvent.Add([this, kind](const std::string&, const sdk::AdInfo&) { names.push_back(kind + " clicked"); });
    e.OnAdHiddenEvent.Add([this, kind](const std::string&, const sdk::AdInfo&) { names.push_back(kind + " hidden"); });
    e.OnAdRevenuePaidEvent.Add([this, kind](const std::string&, const sdk::AdInfo& i) {
      names.push_back(kind + " paid");
      revenue = i.Revenue;
    });
    e.OnAdReceivedRewardEvent.Add(
        [this, kind](const std::string&, const sdk::Reward&, const sdk::AdInfo&) { names.push_back(kind + " reward"); });
  }
  double revenue = 0;
};

// A started SDK.
void Start(test::TestWorld& t) {
  // The key has to be there before InitializeSdk, and the start completes only after some
  // simulated time. A failed ASSERT_TRUE leaves this function but not the test that called it.
  Mediation::SetSdkKey(kKey);
  Mediation::InitializeSdk();
  t.Seconds(0.6);
  ASSERT_TRUE(Mediation::IsInitialized());
}

}  // namespace

// A file changes just the settings it names, and a missing file is no error. A bad value is logged
// and the defaults stay: a fill of 2 leaves 10 seconds and a fill of 1, and so do a wrong type and
// text that is not JSON.
TEST(AdStage, ReadsAdsJsonAndKeepsTheDefaultsForABadOne) {
  struct Case {
    const char* file;  // null: none
    bool error;
    double rewardedSeconds, fill;
  } cases[] = {
      {nullptr, false, 10, 1},
      {R"({"rewarded":{"show_seconds":4,"fill":0.5}})", false, 4, 0.5},
      {R"({"rewarded":{"fill":2}})", true, 10, 1},
      {R"({"rewarded":{"show_seconds":-1}})", true, 10, 1},
      {R"({"rewarded":[]})", true, 10, 1},
      {R"({"country_code":5})", true, 10, 1},
      {"not json", true, 10, 1},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    if (c.file) WriteConfig(c.file);
    // The capture begins before Config() is asked for, so that errors from reading the file are
    // counted.
    engine::LogCapture log;
    const sdk::AdConfig& config = AdStage::Config();
    EXPECT_EQ(config.rewarded.showSeconds, c.rewardedSeconds) << (c.file ? c.file : "none");
    EXPECT_EQ(config.rewarded.fill, c.fill) << (c.file ? c.file : "none");
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.error) << (c.file ? c.file : "none");
  }
}

// A watched video gives its reward before it is hidden; one closed early is still paid for but
// gives no reward. A show that fails, or an advert that expired after loading, yields a single
// display failure and nothing else.
TEST(Mediation, NotificationsComeLaterInTheOrderOfARealSdk) {
  struct Case {
    const char* what;
    std::function<void()> decide;
    double click;
    std::vector<std::string> heard;
  } cases[] = {
      {"watched", [] { AdStage::Script(sdk::AdOutcome::Watched); }, 1,
       {"rewarded displayed", "rewarded paid", "rewarded clicked", "rewarded reward", "rewarded hidden"}},
      {"closed", [] { AdStage::Script(sdk::AdOutcome::Closed); }, 0,
       {"rewarded displayed", "rewarded paid", "rewarded hidden"}},
      {"fails", [] { AdStage::Script(sdk::AdOutcome::Fails); }, 0, {"rewarded display failed"}},
      {"expired", [] { Mediation::ExpireLoaded(); }, 0, {"rewarded display failed"}},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    AdStage::Config().rewarded.click = c.click;
    Heard h;
    h.Listen(Mediation::Rewarded(), "rewarded");
    Start(t);
    Mediation::LoadRewardedAd(kUnit);
    EXPECT_FALSE(Mediation::IsRewardedAdReady(kUnit));
    t.Seconds(1.05);
    ASSERT_TRUE(Mediation::IsRewardedAdReady(kUnit)) << c.what;
    // The decision comes after the ready check because ExpireLoaded needs a loaded advert to act
    // on. Clearing the names then drops the "loaded" entry, leaving what the show itself causes.
    c.decide();
    h.names.clear();
    Mediation::ShowRewardedAd(kUnit);
    EXPECT_TRUE(h.names.empty()) << c.what;  // never in the frame that asked
    // Eleven seconds outlast the default video of ten, so the hidden notification falls within the
    // wait.
    t.Seconds(11);
    EXPECT_EQ(h.names, c.heard) << c.what;
    EXPECT_FALSE(AdStage::IsShowing()) << c.what;
    EXPECT_FALSE(Mediation::IsRewardedAdReady(kUnit)) << c.what;  // used up or gone
  }
}

TEST(Mediation, TheOverlayCountsDownAndItsCloseButtonEndsTheVideoEarly) {
  test::TestWorld t;
  AdStage::SetPlayerCloses(true);
  Heard h;
  h.Listen(Mediation::Rewarded(), "rewarded");
  Start(t);
  Mediation::LoadRewardedAd(kUnit);
  t.Seconds(1.05);
  Mediation::ShowRewardedAd(kUnit);
  t.Seconds(3.1);  // shown a frame after the call, so a little over three seconds now
  engine::GameObject* countdown = engine::GameObject::Find("AdvertOverlay/Screen/Countdown");
  ASSERT_TRUE(countdown);
  // With ten seconds to watch and a little over three gone, slightly less than seven remain, and
  // the text says 7, not 6.
  EXPECT_EQ(countdown->GetComponent<engine::ui::Text>()->text, "Reward in 7 s");
  ASSERT_TRUE(engine::GameObject::Find("AdvertOverlay/Screen/Btn_Close"));
  // Closing before the countdown ends is what keeps "rewarded reward" out of the list below.
  AdStage::Close();
  t.Frames(2);
  // The test sets the switch back itself, so later tests do not start with it on.
  AdStage::SetPlayerCloses(false);
  EXPECT_EQ(h.names, (std::vector<std::string>{"rewarded loaded", "rewarded displayed", "rewarded paid", "rewarded hidden"}));
  EXPECT_FALSE(engine::GameObject::Find("AdvertOverlay"));
}

TEST(Mediation, LoadsThatFail) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string unit;
    int code;
  } cases[] = {
      {"no fill", [] { AdStage::Config().interstitial.fill = 0; }, kUnit, Mediation::kNoFill},
      {"no network", [] { engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable); }, kUnit,
       Mediation::kNoNetwork},
      {"a unit id of the wrong form", [] {}, "0123456789ABCDEF", Mediation::kInvalidUnit},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    Heard h;
    h.Listen(Mediation::Interstitial(), "interstitial");
    Start(t);
    // The obstacle is set up after the start, so the case concerns the load and not the
    // initialization.
    c.setUp();
    Mediation::LoadInterstitial(c.unit);
    t.Seconds(1.05);
    // The whole list is compared, which also rules out a "loaded" entry beside the failure.
    EXPECT_EQ(h.names, (std::vector<std::string>{"interstitial load failed " + std::to_string(c.code)})) << c.what;
    // Undoes the unreachable network before the next case starts its own SDK.
    engine::Device::Reset();
  }
}

TEST(Mediation, WithoutAValidKeyTheSdkNeverStarts) {
  test::TestWorld t;
  engine::LogCapture log;
  int started = 0;
  Mediation::OnSdkInitializedEvent().Add([&](const sdk::SdkConfiguration&) { ++started; });
  Mediation::SetSdkKey("short");
  Mediation::InitializeSdk();
  // Start gets by with 0.6 seconds, so silence after two means that the SDK did not start, not
  // that it was slow.
  t.Seconds(2);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(Mediation::IsInitialized());
  EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

TEST(Mediation, TheBannerShowsOnlyOnceCreated) {
  test::TestWorld t;
  Start(t);
  // A show before the creation has no effect and is not remembered: the banner created next is
  // still hidden.
  Mediation::ShowBanner(kUnit);
  EXPECT_FALSE(AdStage::BannerVisible());
  Mediation::CreateBanner(kUnit, sdk::BannerPosition::BottomCenter);
  EXPECT_FALSE(AdStage::BannerVisible());  // created hidden
  Mediation::ShowBanner(kUnit);
  EXPECT_TRUE(AdStage::BannerVisible());
  EXPECT_TRUE(engine::GameObject::Find("AdvertBanner/Strip"));
  Mediation::HideBanner(kUnit);
  EXPECT_FALSE(AdStage::BannerVisible());
}

TEST(AppOpenNetwork, LoadsShowsAndPays) {
  test::TestWorld t;
  std::shared_ptr<sdk::AppOpenAd> ad;
  // The callback receives an advert or an error and writes into locals of this test, so they must
  // live until the load has ended.
  sdk::AppOpenAd::Load("pub-1234567890123456/1234567890", sdk::ScreenOrientation::Portrait, {},
                       [&](std::shared_ptr<sdk::AppOpenAd> a, const sdk::AdError*) { ad = std::move(a); });
  EXPECT_FALSE(ad);
  t.Seconds(1.05);
  ASSERT_TRUE(ad);
  std::vector<std::string> heard;
  std::int64_t paid = 0;
  // The events belong to the loaded advert, so listeners can be attached only now, before Show.
  ad->OnAdFullScreenContentOpened.Add([&] { heard.push_back("opened"); });
  ad->OnAdImpressionRecorded.Add([&] { heard.push_back("impression"); });
  ad->OnAdPaid.Add([&](const sdk::AdValue& v) {
    heard.push_back("paid");
    paid = v.Value;
  });
  ad->OnAdFullScreenContentClosed.Add([&] { heard.push_back("closed"); });
  ad->OnAdFullScreenContentFailed.Add([&](const sdk::AdError&) { heard.push_back("failed"); });
  ad->Show();
  t.Seconds(3.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
  EXPECT_EQ(paid, 6000);
  // Shown once only.
  ad->Show();
  t.Frames(2);
  // The first four entries are still in the list, so just the newest one is compared.
  EXPECT_EQ(heard.back(), "failed");

  std::string error;
  sdk::AppOpenAd::Load("ca-wrong", sdk::ScreenOrientation::Portrait, {},
                       [&](std::shared_ptr<sdk::AppOpenAd>, const sdk::AdError* e) { error = e ? e->GetMessage() : ""; });
  // If no error were passed, the text would be empty and the comparison would fail without
  // touching a null pointer.
  t.Seconds(1.05);
  EXPECT_EQ(error, "Invalid ad unit id");
}

TEST(Attribution, EventsGoToTheirFileAsTextAndToTheTrace) {
  test::TestWorld t;
  sdk::Attribution::SendEvent("show_inter", {});
  sdk::Attribution::SendEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
  std::ifstream in(engine::DataFolder::File(sdk::Attribution::kFileName));
  std::vector<nlohmann::json> lines;
  // The file holds one JSON object per line and is read right after the calls, so each event must
  // have reached it by the time SendEvent returns.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "show_inter");
  // An event without values is written with an empty object, not with null.
  EXPECT_EQ(lines[0]["values"], nlohmann::json::object());
  EXPECT_EQ(lines[1]["values"]["clicked_video"], "clicked_video");
  EXPECT_EQ(sdk::Attribution::Recorded().size(), 2u);
  EXPECT_FALSE(sdk::Attribution::GetDeviceId().empty());
}
