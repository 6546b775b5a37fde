/*
 * Checks what is sent when an advert impression earns money: one event per impression at once, and
 * a threshold event with the gathered sum when that sum is large enough or a new day has begun.
 * Sum and last sending time are kept per format in the player preferences, so the steps of a test
 * build on one another, while the world's clock decides which day it is. The helpers make an
 * impression and pick recorded events by name.
 */
#include <gtest/gtest.h>

#include "engine/core/Build.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AdvertsTestKit.h"
#include "services/AdSettings.h"
#include "services/AnalyticsRevenueAds.h"

namespace {

ImpressionData Paid(double revenue, const char* format = "interstitial") {
  return {"VN", "StandIn", "a1b2c3d4e5f60718", "", revenue, format};
}

std::vector<sdk::AnalyticsRecord> Named(const std::string& name) {
  std::vector<sdk::AnalyticsRecord> out;
  for (auto& r : servicestest::Events())
    if (r.name == name) out.push_back(r);
  return out;
}

// Gives -1 when there is no such parameter, which no revenue used here can equal. A parameter of
// another type makes std::get throw, so the type is checked along the way.
double Value(const sdk::AnalyticsRecord& r) {
  for (auto& p : r.parameters)
    if (p.name() == "value") return std::get<double>(p.value());
  return -1;
}

}  // namespace

TEST(AnalyticsRevenueAds, GathersPerFormatUntilTheMinimumOrANewDay) {
  struct Step {
    double hoursLater;
    AdFormat format;
    double revenue;
    bool threshold;
    double value;  // of the threshold event
  };
  // Interstitials gather 0.4 + 0.4 + 0.3 = 1.1, send and start again from zero; then 0.1 waits
  // until the next day, when 0.01 more sends 0.11. The rewarded 0.5 is untouched by this and sends
  // 1.1 once 0.6 is added.
  const Step steps[] = {
      {0, AdFormat::interstitial, 0.4, false, 0},  // no stored time: today, not due
      {1, AdFormat::interstitial, 0.4, false, 0},
      {1, AdFormat::video_rewarded, 0.5, false, 0},  // a format of its own
      {1, AdFormat::interstitial, 0.3, true, 1.1},   // the sum reaches 1 US dollar
      {1, AdFormat::interstitial, 0.1, false, 0},    // same day again
      {24, AdFormat::interstitial, 0.01, true, 0.11}, // a later day: whatever the sum
      {0, AdFormat::video_rewarded, 0.6, true, 1.1},
  };
  test::TestWorld t;
  // Sent in every build.
  engine::Build::identity().isDevelopmentBuild = true;
  t.world.clock.Set(*engine::DateTime::Parse("27/12/2026 10:00:00"));
  for (const Step& s : steps) {
    // Hours count from the row before, not from the start: the first five rows fall at 10, 11, 12,
    // 13 and 14 o'clock of one day, the sixth at 14 o'clock of the next.
    t.world.clock.Advance(s.hoursLater * 3600);
    // Clears the recorded events only; the gathered sums must live on from step to step.
    sdk::Analytics::ClearRecorded();
    AnalyticsRevenueAds::SendEvent(Paid(s.revenue, s.format == AdFormat::interstitial ? "interstitial" : "video_reward"),
                                   s.format);
    auto rocket = Named("ad_impression_rocket");
    ASSERT_EQ(rocket.size(), 1u);
    EXPECT_NEAR(Value(rocket[0]), s.revenue, 1e-9);
    auto threshold = Named("ad_impression_threshold");
    ASSERT_EQ(threshold.size(), s.threshold ? 1u : 0u) << s.revenue;
    if (s.threshold) {
      EXPECT_NEAR(Value(threshold[0]), s.value, 1e-6);
      // Sending empties the sum and stores the present time, from which the next new day is
      // judged.
      EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(s.format), 0);
      EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsRevenueAds::TimeKey(s.format)), t.world.clock.Now().ToString());
    }
  }
  engine::Build::Reset();
  // The exact key texts matter, because a sum or time stored under another key would not be found
  // again.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("revenueAdinterstitial"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("time_login_check_revvideo_rewarded"));
}

TEST(AnalyticsRevenueAds, TheEightParametersInOrder) {
  test::TestWorld t;
  AnalyticsRevenueAds::SendEventRealtime({"VN", "Net", "unit1", "Revive", 0.25, "video_reward"}, AdFormat::video_rewarded);
  auto e = Named("ad_impression_rocket");
  ASSERT_EQ(e.size(), 1u);
  std::vector<std::string> names;
  for (auto& p : e[0].parameters) names.push_back(p.name());
  // Comparing the whole list fixes the order too, and the reads by index below rely on it.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value", "placement",
                                             "country_code", "ad_format"}));
  EXPECT_EQ(e[0].parameters[4].kind(), sdk::Parameter::Kind::Double);
  EXPECT_EQ(std::get<std::string>(e[0].parameters[0].value()), AdSettings::settings().adPlatform);
  EXPECT_EQ(std::get<std::string>(e[0].parameters[3].value()), "USD");
  EXPECT_EQ(std::get<std::string>(e[0].parameters[7].value()), "video_reward");
}

TEST(AnalyticsRevenueAds, TheDayRule) {
  test::TestWorld t;
  t.world.clock.Set(*engine::DateTime::Parse("27/12/2026 10:00:00"));
  struct Case {
    const char* stored;
    int days;
    bool due;
  } cases[] = {{"", 1, false},
               {"27/12/2026 09:00:00", 1, false},
               {"26/12/2026 23:59:59", 1, true},  // midnight of the 26th: more than a day ago
               {"26/12/2026 12:00:00", 2, false},
               {"25/12/2026 08:00:00", 2, true},
               {"not a date", 1, true}};
  // The stored time is cut back to its midnight before the days are counted. From 26/12 00:00 to
  // 27/12 10:00 are 34 hours: over one day, so due, but under two, so not due. No stored text is
  // not due; an unreadable one is.
  for (const Case& c : cases) EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.stored, c.days), c.due) << c.stored;
}

TEST(AnalyticsRevenueAds, AnUnreadableStoredTimeSendsAndIsWrittenAnew) {
  test::TestWorld t;
  // Times are stored day first, so 31 in the place of the month cannot be read. That counts as
  // due, and even 0.01 is sent.
  engine::PlayerPrefs::SetString(AnalyticsRevenueAds::TimeKey(AdFormat::interstitial), "12/31/2026 1:00 PM");
  AnalyticsRevenueAds::SendEvent(Paid(0.01), AdFormat::interstitial);
  EXPECT_EQ(Named("ad_impression_threshold").size(), 1u);
  EXPECT_TRUE(engine::DateTime::Parse(engine::PlayerPrefs::GetString(AnalyticsRevenueAds::TimeKey(AdFormat::interstitial))));
}
