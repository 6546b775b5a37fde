// The perfect match's day played from home through the headless driver: a fall off the board
// revived with the video, another given up, the play lost.
#include <gtest/gtest.h>

#include <cmath>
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

// A new player whose first season stands at day eight, the perfect match's.
void PlayerAtTheMatchDay(const test::TempDir& dir) {
  Session r = NewPlayer(dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EditRecord(dir, [&](nlohmann::json& record) {
    record["level"] = 7;
    record["starRate"] = 0;  // no rating prompt on top of the end
  });
}

std::vector<nlohmann::json> Events(const Session& r, const std::string& event) {
  std::vector<nlohmann::json> out;
  for (const auto& e : r.trace)
    if (e["event"] == event) out.push_back(e);
  return out;
}

nlohmann::json Inspected(const Session& r, const std::string& path) {
  nlohmann::json last;
  for (const auto& e : r.trace)
    if (e["event"] == "object" && e["path"] == path) last = e;
  return last;
}

}  // namespace

TEST(PerfectMatchDay, AFallIsRevivedAtTheStartAndASecondGivenUpEndsThePlayLost) {
  test::TempDir dir;
  PlayerAtTheMatchDay(dir);
  const std::string revive = "PopupCanvas/Popup_Revive/Panel/Face/";
  Session r = Play(dir, "day",
                   "wait 9.5\n"
                   "expect-scene Form_Home_reskin_2\n"
                   "tap Canvas/Form_Home/Btn_Play\n"
                   "wait 3\n"
                   "expect-scene Scene_PerfectMatch\n"
                   "wait 0.6\n"
                   "tap JoystickCanvas/PM_Tutorial\n"
                   "inspect Canvas/Scene_PerfectMatch/Clock/Face/Txt_Time\n"
                   // Straight up the screen: off the board's far end.
                   "drag 270 700 270 450 3\n"
                   "wait 2.5\n"
                   "expect-object PopupCanvas/Popup_Revive\n"
                   "advert watched\n"
                   "tap " + revive + "Btn_ReviveByAds\n"
                   "wait 11\n"
                   "inspect Player\n"
                   "inspect JoystickCanvas/Joystick\n"
                   // Off the right-hand side this time, and no video.
                   "drag 270 700 520 700 2\n"
                   "wait 2.5\n"
                   "expect-object PopupCanvas/Popup_Revive\n"
                   "advert watched\n"
                   "tap " + revive + "Btn_LoseIt\n"
                   "wait 6\n"
                   "expect-object PopupCanvas/Popup_EndGame\n"
                   "inspect PopupCanvas/Popup_EndGame/Panel/Face/Reward/txt_GoldReward\n"
                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Inspected(r, "Canvas/Scene_PerfectMatch/Clock/Face/Txt_Time")["text"], "00:40");
  std::vector<std::string> popups;
  for (const auto& e : Events(r, "popup_shown")) popups.push_back(e["id"]);
  EXPECT_EQ(popups, (std::vector<std::string>{"Popup_Revive", "Popup_Revive", "Popup_EndGame"}));
  // Revived where the match starts, standing, with the stick back.
  const nlohmann::json player = Inspected(r, "Player");
  ASSERT_TRUE(player["found"]);
  EXPECT_NEAR(player["position"][0].get<double>(), 0, 0.8);
  EXPECT_NEAR(player["position"][1].get<double>(), 0, 0.05);
  EXPECT_NEAR(player["position"][2].get<double>(), 4.57, 0.8);
  EXPECT_TRUE(Inspected(r, "JoystickCanvas/Joystick")["active"]);
  EXPECT_EQ(Inspected(r, "PopupCanvas/Popup_EndGame/Panel/Face/Reward/txt_GoldReward")["text"], "+15$");
}
