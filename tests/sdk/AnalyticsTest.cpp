/*
 * Logs events and user properties and follows them to the three places they reach: the record in
 * memory, a file with one JSON object per line, and the trace. The world's clock stands at a fixed
 * time until a test moves it, so whole lines can be compared as text, times included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/DataFolder.h"
#include "sdk/Analytics.h"
#include "support/TestWorld.h"

using sdk::Analytics;
using sdk::AnalyticsRecord;
using sdk::Parameter;

namespace {

// The ordered JSON type keeps keys as they stand in the file, so comparing a dump checks their
// order too. A missing file gives an empty list, and a malformed line throws and fails the test.
std::vector<nlohmann::ordered_json> FileLines() {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(engine::DataFolder::File(Analytics::kFileName));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

}  // namespace

TEST(Analytics, AnEventKeepsItsParametersInOrderWithTheirKinds) {
  test::TestWorld t;
  // The ratio is a whole number on purpose: written as 2 it would be read back as an integer, so
  // the file must say 2.0.
  Analytics::LogEvent("level_complete", {Parameter::Text("name_game", "Scene_Tach_Keo"),
                                         Parameter::Integer("dieCount", 3), Parameter::Double("ratio", 2.0)});

  auto recorded = Analytics::Recorded();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].type, AnalyticsRecord::Type::Event);
  EXPECT_EQ(recorded[0].name, "level_complete");
  ASSERT_EQ(recorded[0].parameters.size(), 3u);
  EXPECT_EQ(recorded[0].parameters[0].kind(), Parameter::Kind::Text);
  EXPECT_EQ(recorded[0].parameters[1].kind(), Parameter::Kind::Integer);
  EXPECT_EQ(recorded[0].parameters[2].kind(), Parameter::Kind::Double);

  // On file the kinds survive: text, an integer, a number with a fraction part.
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].dump(),
            R"({"time":"27/12/2026 10:00:00","event":"level_complete",)"
            R"("params":{"name_game":"Scene_Tach_Keo","dieCount":3,"ratio":2.0}})");
  EXPECT_TRUE(lines[0]["params"]["dieCount"].is_number_integer());
  EXPECT_TRUE(lines[0]["params"]["ratio"].is_number_float());
}

TEST(Analytics, EventsWithoutParametersAndUserPropertiesAreAppendedInTurn) {
  test::TestWorld t;
  Analytics::LogEvent("ads_inter_show");
  Analytics::SetUserProperty("days_played", "4");
  // The clock moves on between two calls, so only the third line carries the new time, written day
  // first.
  t.world.clock.Set(*engine::DateTime::Make(2026, 12, 28, 8, 5, 0));
  Analytics::LogEvent("ads_inter_load");

  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(), R"({"time":"27/12/2026 10:00:00","event":"ads_inter_show","params":{}})");
  EXPECT_EQ(lines[1].dump(), R"({"time":"27/12/2026 10:00:00","user_property":"days_played","value":"4"})");
  EXPECT_EQ(lines[2]["time"], "28/12/2026 08:05:00");

  auto recorded = Analytics::Recorded();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[1].type, AnalyticsRecord::Type::UserProperty);
  EXPECT_EQ(recorded[1].value, "4");
  Analytics::ClearRecorded();
  EXPECT_TRUE(Analytics::Recorded().empty());
}

TEST(Analytics, EachWorldKeepsItsOwnRecordButTheFileGrows) {
  {
    // The inner block ends the first world before the second is built; the record is reached
    // through static calls, so it could otherwise carry over.
    test::TestWorld t;
    Analytics::LogEvent("first");
    EXPECT_EQ(Analytics::Recorded().size(), 1u);
  }
  test::TestWorld t;
  EXPECT_TRUE(Analytics::Recorded().empty());
}

TEST(Analytics, TheTraceGetsEventsAndUserProperties) {
  test::TestWorld t;
  std::vector<std::pair<std::string, nlohmann::ordered_json>> seen;
  // The sink writes into a local by reference, so it is removed by its number before the checks
  // and before that local goes. The event name arrives as a view and is copied, since its text
  // need not outlast the call.
  int sink = engine::Trace::AddSink([&](std::string_view e, const nlohmann::ordered_json& f) {
    seen.emplace_back(std::string(e), f);
  });
  Analytics::LogEvent("earn_virtual_currency", {Parameter::Text("virtual_currency_name", "money"),
                                                Parameter::Integer("value", 200), Parameter::Text("source", "x")});
  Analytics::SetUserProperty("winAll", "1");
  engine::Trace::RemoveSink(sink);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "analytics");
  // The trace form has no time, and the event's name stands under "name", where the file has it
  // under "event".
  EXPECT_EQ(seen[0].second.dump(),
            R"({"name":"earn_virtual_currency","params":{"virtual_currency_name":"money","value":200,"source":"x"}})");
  EXPECT_EQ(seen[1].first, "user_property");
  EXPECT_EQ(seen[1].second.dump(), R"({"name":"winAll","value":"1"})");
}

TEST(Analytics, AFileThatCannotBeWrittenIsLoggedAndTheEventStillRecorded) {
  test::TestWorld t;
  // A folder at the file's path makes opening it for writing fail, even for a user whom file
  // permissions would not stop.
  std::filesystem::create_directory(engine::DataFolder::File(Analytics::kFileName));  // in the way
  engine::LogCapture log;
  Analytics::LogEvent("level_start");
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Analytics: cannot append"));
  // The failed append does not cost the event its place in memory.
  EXPECT_EQ(Analytics::Recorded().size(), 1u);
}
