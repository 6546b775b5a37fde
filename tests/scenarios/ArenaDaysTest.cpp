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

#include "support/TestWorld.h"

namespace {

struct Session {
  int code;
  std::string err;
  std::vector<nlohmann::json> trace;
};

Session Play(const test::TempDir& dir, const std::string& name, const std::string& script) {
  auto scriptPath = dir.path() / (name + ".txt");
  std::ofstream(scriptPath) << script;
  auto errPath = dir.path() / (name + ".err");
  auto tracePath = dir.path() / (name + ".jsonl");
  std::string cmd = test::GameBinary().string() + " --headless --data-dir " + (dir.path() / "data").string() +
                    " --script " + scriptPath.string() + " --trace " + tracePath.string() + " 2>" + errPath.string();
  int status = std::system(cmd.c_str());
  Session r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", {}};
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  r.err = err.str();
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);)
    if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
  return r;
}

// A new player whose record stands on the arena's day with `seasons` seasons completed.
void PlayerOnTheArenaDay(const test::TempDir& dir, int seasons) {
  Session r = Play(dir, "new",
                   "wait 9\n"
                   "tap Canvas/Form_Loading/SelectCharacter/Btn_Char1\n"
                   "tap Canvas/Form_Loading/SelectCharacter/Btn_Select\n"
                   "wait 3\n"
                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto path = dir.path() / "data" / "prefs.json";
  nlohmann::json prefs = nlohmann::json::parse(std::ifstream(path));
  nlohmann::json record = nlohmann::json::parse(prefs["GameSave"]["value"].get<std::string>());
  record["level"] = 3;
  record["victoryAllCount"] = seasons;
  record["starRate"] = 0;
  prefs["GameSave"]["value"] = record.dump();
  std::ofstream(path) << prefs.dump();
}

int Count(const Session& r, const std::function<bool(const nlohmann::json&)>& pick) {
  int n = 0;
  for (const auto& e : r.trace) n += pick(e) ? 1 : 0;
  return n;
}

int Popups(const Session& r, const std::string& id) {
  return Count(r, [&](const auto& e) { return e["event"] == "popup_shown" && e["id"] == id; });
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
