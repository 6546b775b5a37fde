// The runner's day played from home through the headless driver: deaths on the course
// revived at the checkpoints, the finish, and a time-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioKit.h"
#include "support/TestWorld.h"

namespace {

using namespace scenario;

// A new player whose season stands at day five, the runner's.
void PlayerAtTheRunnersDay(const test::TempDir& dir) {
  Session r = NewPlayer(dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EditRecord(dir, [&](nlohmann::json& record) {
    record["level"] = 4;
    record["starRate"] = 0;  // no rating prompt on top of the end
  });
}

const std::string kToRunner =
    "wait 9.5\n"
    "expect-scene Form_Home_reskin_2\n"
    "tap Canvas/Form_Home/Btn_Play\n"
    "wait 3\n"
    "expect-scene Quelmar_ios\n"
    "wait 0.6\n";
const std::string kRevive =
    "wait 1.3\n"
    "expect-object PopupCanvas/Popup_Revive\n"
    "advert watched\n"
    "tap PopupCanvas/Popup_Revive/Panel/Face/Btn_ReviveByAds\n"
    "wait 11\n"
    "inspect Player\n";

std::vector<nlohmann::json> Events(const Session& r, const std::string& event, const std::string& key,
                                   const std::string& value) {
  std::vector<nlohmann::json> out;
  for (const auto& e : r.trace)
    if (e["event"] == event && e.contains(key) && e[key] == value) out.push_back(e);
  return out;
}

int Warnings(const Session& r, const std::string& text) {
  int n = 0;
  for (const auto& e : r.trace) n += e["event"] == "log" && e["level"] == "warning" && e["text"] == text;
  return n;
}

}  // namespace

TEST(RunnerDay, TwoDeathsRevivedAtTheCheckpointsThenTheFinish) {
  test::TempDir dir;
  PlayerAtTheRunnersDay(dir);
  // On the fixed seed of a headless run: running straight, a pusher shoves the runner into
  // the first bar, then into the second; each revive stands it on the checkpoint it passed.
  Session r = Play(dir, "run",
                   kToRunner + "tap 540 1000\nhold 540 1000 3.6\n" + kRevive + "hold 540 1000 5\n" + kRevive +
                       "hold 540 1000 8\ninspect Player\ninspect txtTime\nwait 1\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Warnings(r, "Dead"), 2);
  EXPECT_EQ(Warnings(r, "End game"), 1);
  EXPECT_EQ(Events(r, "popup_shown", "id", "Popup_Revive").size(), 2u);
  auto players = Events(r, "object", "path", "Player");
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0]["position"], nlohmann::json({0.0, 0.01, 29.0})) << "the first checkpoint";
  EXPECT_EQ(players[1]["position"], nlohmann::json({0.0, 0.01, 71.0})) << "the second";
  EXPECT_GT(players[2]["position"][2].get<double>(), 125) << "over the finish line";
  auto ends = Events(r, "popup_shown", "id", "Popup_EndGame");
  ASSERT_EQ(ends.size(), 1u);
  auto done = Events(r, "analytics", "name", "level_complete");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0]["params"]["name_game"], "Quelmar_ios");
  auto clock = Events(r, "object", "path", "txtTime");
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0]["text"], "00:30") << "the clock stopped at the finish, three seconds given by each revive";
}

TEST(RunnerDay, StandingStillTheClockRunsOutAndThePlayIsLost) {
  test::TempDir dir;
  PlayerAtTheRunnersDay(dir);
  Session r = Play(dir, "timeup", kToRunner + "tap 540 1000\nwait 39.8\ninspect txtTime\nwait 1\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Warnings(r, "Time Up"), 1);
  EXPECT_EQ(Events(r, "popup_shown", "id", "Popup_Revive").size(), 0u);
  EXPECT_EQ(Events(r, "popup_shown", "id", "Popup_EndGame").size(), 1u);
  auto fails = Events(r, "analytics", "name", "level_fail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["params"]["name_game"], "Quelmar_ios");
  auto clock = Events(r, "object", "path", "txtTime");
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0]["text"], "00:00");
  bool shot = false;
  for (const auto& e : r.trace)
    shot |= e["event"] == "sound" && e["action"] == "start" && e["clip"] == "gun_shot_hit" && e["source"] == "au_Shoot";
  EXPECT_TRUE(shot);
}
