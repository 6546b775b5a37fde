// Arena days played from home through the headless driver on the game's fixed seed: the
// weapon screen with its adverts, the tap to start, the fight, deaths, the revive and both
// endings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/ScenarioKit.h"
#include "support/TestWorld.h"

namespace {

using namespace scenario;

// A new player whose record stands on the arena's day with `seasons` seasons completed.
void PlayerOnTheArenaDay(const test::TempDir& dir, int seasons) {
  Session r = NewPlayer(dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EditRecord(dir, [&](nlohmann::json& record) {
    record["level"] = 3;
    record["victoryAllCount"] = seasons;
    record["starRate"] = 0;
  });
}

int Count(const Session& r, const std::function<bool(const nlohmann::json&)>& pick) {
  int n = 0;
  for (const auto& e : r.trace) n += pick(e) ? 1 : 0;
  return n;
}

int Requests(const Session& r, const std::string& placement) {
  return Count(r, [&](const auto& e) { return e["event"] == "advert_request" && e["placement"] == placement; });
}

const std::string kEndGame = "PopupCanvas/Popup_EndGame/Panel/Face/";
const std::string kToDay = "wait 9.5\ntap Canvas/Form_Home/Btn_Play\nwait 3.6\n";

}  // namespace

TEST(ArenaScenario, ThePaidCardTriedOnAndTakenThenARevivedDeathAndOneThatLapses) {
  test::TempDir dir;
  PlayerOnTheArenaDay(dir, 1);
  const std::string s = "Canvas/Skorvane_ios/SelectWeapon/";
  Session r = Play(dir, "normal",
                   kToDay + "expect-scene Skorvane_ios\n"
                   "advert watched\n"
                   "tap " + s + "Card_1/Btn_Card\n"
                   "wait 11\n"
                   "expect-object " + s + "Card_1/Btn_Take\n"
                   "tap " + s + "Card_1/Btn_Take\n"
                   "wait 1.5\n"
                   "tap Canvas/Skorvane_ios/TutObj\n"
                   // Running right a second, then standing and throwing; on this seed the rivals
                   // get the player four seconds later.
                   "drag 540 400 740 400 1\n"
                   "wait 6.8\n"
                   "advert watched\n"
                   "tap PopupCanvas/Popup_Revive/Panel/Face/Btn_ReviveByAds\n"
                   "wait 25\n"
                   "expect-object " + kEndGame + "obj_BtnFail\n"
                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Requests(r, "move_preview_weapon"), 1);
  EXPECT_EQ(Requests(r, "move_select_weapon"), 0) << "the card opened by the video is taken without another";
  EXPECT_EQ(Popups(r, "Popup_Revive"), 2);
  EXPECT_EQ(Count(r, [](const auto& e) {
              return e["event"] == "advert_outcome" && e["placement"] == "Revive" && e["outcome"] == "earned";
            }),
            1);
  EXPECT_EQ(Popups(r, "Popup_EndGame"), 1);
}

TEST(ArenaScenario, TheDarkArenaTakenWithTheFreeCardIsWonByTheLastOneStanding) {
  test::TempDir dir;
  PlayerOnTheArenaDay(dir, 0);
  Session r = Play(dir, "dark",
                   kToDay + "expect-scene Skorvane_dark_ios\n"
                   "tap Canvas/Skorvane_dark_ios/SelectWeapon/Card_0/Btn_Free\n"
                   "wait 1.5\n"
                   "tap Canvas/Skorvane_dark_ios/TutObj\n"
                   "wait 35\n"
                   "expect-object " + kEndGame + "obj_BtnWin/Btn_Next\n"
                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Requests(r, "move_select_weapon") + Requests(r, "move_preview_weapon"), 0);
  EXPECT_EQ(Popups(r, "Popup_Revive"), 0);
  EXPECT_EQ(Popups(r, "Popup_EndGame"), 1);
}
