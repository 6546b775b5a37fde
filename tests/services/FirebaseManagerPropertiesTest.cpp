/*
 * Checks the six user properties that the analytics front derives from the player's record, and
 * the ways the core reaches that front. A stored record has to be written before the shell is
 * built; the next frame loads it and sets the properties, which are then read back by name. Other
 * tests change the live record, send gold changes and level events through the service hooks, let
 * real time pass for the check points, and take the front away.
 */
#include <gtest/gtest.h>

#include "core/root/Services.h"
#include "services/ServicesTestKit.h"

using servicestest::BuildShell;
using servicestest::Events;
using servicestest::Property;
using servicestest::Store;
using servicestest::UserProperties;

TEST(FirebaseManagerProperties, AFirstLaunchSetsTheSixPropertiesAsTextInOrder) {
  test::TestWorld t;
  BuildShell();
  t.Frames(1);
  auto props = UserProperties();
  ASSERT_EQ(props.size(), 6u);
  const char* names[] = {"retent_type", "days_played", "paying_type", "level_current", "winMiniGameCount", "winAll"};
  // All counters start at 0, but the current level is given counting from 1.
  const char* values[] = {"0", "0", "0", "1", "0", "0"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(props[i].name, names[i]);
    EXPECT_EQ(props[i].value, values[i]) << names[i];
  }
}

TEST(FirebaseManagerProperties, AReturningPlayersValuesComeFromTheRecord) {
  struct Case {
    const char* install;
    int retention;  // whole days to today's open at 27/12/2026 10:00:00
  };
  // Only full spans of 24 hours count, whatever the calendar date. From 26/12 10:00:01 one second
  // is missing, so 0; from 10:00:00 it is 1. From 01/12 23:59:59 it is 25 days and some 10 hours,
  // so 25.
  const Case cases[] = {
      {"27/12/2026 01:00:00", 0},   // the same day
      {"26/12/2026 10:00:01", 0},   // just under a day: fractions dropped
      {"26/12/2026 10:00:00", 1},
      {"01/12/2026 23:59:59", 25},
      {"27/12/2025 10:00:00", 365},
      {"28/12/2026 10:00:00", -1},  // the clock was set back past the install
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    // The last open lies on the same day as this launch, so the 4 days played must not go up.
    Store(std::string(R"({"isNew":false,"level":2,"victoryAllCount":1,"winMiniGameCount":7,"daysPlayed":4,)") +
          R"("timeInstall":")" + c.install + R"(","timeLastOpen":"27/12/2026 09:00:00"})");
    BuildShell();
    t.Frames(1);
    EXPECT_EQ(Property("retent_type"), std::to_string(c.retention)) << c.install;
    EXPECT_EQ(Property("days_played"), "4");
    EXPECT_EQ(Property("paying_type"), "0");
    EXPECT_EQ(Property("level_current"), "6");  // 2 + 1 × 3 days, + 1
    EXPECT_EQ(Property("winMiniGameCount"), "7");
    EXPECT_EQ(Property("winAll"), "1");
  }
}

TEST(FirebaseManagerProperties, AnUnreadableStoredDateCountsAsNoDaysAndTheRecordStillLoads) {
  for (const char* field : {"timeInstall", "timeLastOpen"}) {
    test::TestWorld t;
    std::string record = R"({"isNew":false,"gold":321,"timeInstall":"01/12/2026 09:00:00","timeLastOpen":"26/12/2026 09:00:00"})";
    // The two dates differ, so searching for this text hits only the field under test and the
    // other stays readable. It must match the record exactly, as replace throws when find comes
    // back empty-handed.
    const std::string good = std::string(field) == "timeInstall" ? "01/12/2026 09:00:00" : "26/12/2026 09:00:00";
    record.replace(record.find(good), good.size(), "31/02/2026 25:61:00");
    Store(record);
    BuildShell();
    t.Frames(1);
    ASSERT_TRUE(DataManager::ins->isLoaded) << field;
    EXPECT_EQ(DataManager::ins->gameSave.gold, 321) << field;
    // Retention rests on the install date alone. With only the last open unreadable, the install
    // date still counts, so 0 is not expected there.
    if (std::string(field) == "timeInstall") {
      EXPECT_EQ(Property("retent_type"), "0");
    }
    EXPECT_EQ(UserProperties().size(), 6u) << field;
  }
}

TEST(FirebaseManagerProperties, ADateThatIsNoDateInTheLiveRecordCountsAsNoDays) {
  test::TestWorld t;
  FirebaseManager* f = BuildShell();
  t.Frames(1);
  sdk::Analytics::ClearRecorded();
  // Put straight into the live record, past the reading of stored text, so the front itself has to
  // cope with month 13 and day 40.
  DataManager::ins->gameSave.timeInstall = engine::DateTime{2026, 13, 40, 0, 0, 0};
  engine::LogCapture log;
  f->OnSetUserProperty();
  EXPECT_EQ(Property("retent_type"), "0");
  EXPECT_EQ(UserProperties().size(), 6u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "retention counts 0 days"));
}

TEST(FirebaseManagerProperties, TheCoreReachesTheFrontThroughItsHooks) {
  test::TestWorld t;
  BuildShell();
  t.Frames(1);
  sdk::Analytics::ClearRecorded();
  // The sign picks the event and the last argument whether one is sent: +200 is earned, -50 is
  // spent and reported as 50, and the quiet 10 sends nothing. With the two hook calls below, five
  // calls make four events.
  DataManager::ins->ChangeGold(200, "EndGame_Season", true);
  DataManager::ins->ChangeGold(-50, "BuySkinBody_Gold", true);
  DataManager::ins->ChangeGold(10, "quiet", false);
  Services::Call(Services::Get().analytics.level_start, std::string("Scene_Tach_Keo"), 3);
  Services::Call(Services::Get().analytics.ads_reward_complete, std::string("SelectCharacter_FirstOpen"), 0);
  EXPECT_TRUE(Services::Ask(Services::Get().remoteConfig.is_fetch_with_firebase) == false);

  auto events = Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "earn_virtual_currency");
  EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[1].value()), 200);
  EXPECT_EQ(events[1].name, "spend_virtual_currency");
  EXPECT_EQ(std::get<std::int64_t>(events[1].parameters[1].value()), 50);
  EXPECT_EQ(std::get<std::string>(events[1].parameters[2].value()), "BuySkinBody_Gold");
  EXPECT_EQ(events[2].name, "level_start");
  EXPECT_EQ(events[3].name, "ads_reward_complete");
}

TEST(FirebaseManagerProperties, AFirstLaunchSendsACheckPointEveryThirtyRealSeconds) {
  test::TestWorld t;
  BuildShell();
  t.Frames(1);
  // Check points fall due at 30 and 60 seconds; the extra second makes sure the second one is in,
  // well before a third.
  t.Seconds(61, 1.0f / 30);
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "check_point_01");
  EXPECT_EQ(events[1].name, "check_point_02");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value()), "RedLightGreenLight_reskin");
}

TEST(FirebaseManagerProperties, WithTheFrontGoneTheHooksDoNothing) {
  test::TestWorld t;
  FirebaseManager* f = BuildShell();
  t.Frames(1);
  // The front is gone at once and its pointer must not be used any more. The core still calls its
  // hooks: a gold change then sends nothing, and the question about the remote configuration is
  // answered with false.
  engine::DestroyImmediate(f->gameObject());
  sdk::Analytics::ClearRecorded();
  DataManager::ins->ChangeGold(5, "x", true);
  EXPECT_TRUE(sdk::Analytics::Recorded().empty());
  EXPECT_FALSE(Services::Ask(Services::Get().remoteConfig.is_fetch_with_firebase));
}
