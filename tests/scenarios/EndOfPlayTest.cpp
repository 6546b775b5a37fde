// Whole plays through the headless driver, from home through a day's game to the end of
// the play and on, with the advert stand-ins decided by the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/CandyScript.h"
#include "scenarios/ScenarioKit.h"
#include "support/TestWorld.h"

namespace {

using namespace scenario;

using test::GameBinary;

// The analytics events of a session, each as name and parameters.
std::vector<nlohmann::json> Events(const Session& r, const std::vector<std::string>& names) {
  std::vector<nlohmann::json> out;
  for (const auto& e : r.trace)
    if (e["event"] == "analytics")
      for (const auto& n : names)
        if (e["name"] == n) out.push_back(e);
  return out;
}

std::vector<std::string> Kinds(const Session& r, const std::string& event, const std::string& field) {
  std::vector<std::string> out;
  for (const auto& e : r.trace)
    if (e["event"] == event) out.push_back(e[field].get<std::string>());
  return out;
}

bool HasAdvertRequest(const Session& r, const std::string& kind, const std::string& placement) {
  for (const auto& e : r.trace)
    if (e["event"] == "advert_request" && e["kind"] == kind && e["placement"] == placement) return true;
  return false;
}

// A new player picks a character and leaves in day 1; the next session starts at home.
void BecomeNewPlayer(const test::TempDir& dir) {
  Session r = NewPlayer(dir);
  ASSERT_EQ(r.code, 0) << r.err;
}

const std::string kEndGame = "PopupCanvas/Popup_EndGame/Panel/Face/";
const std::string kRevive = "PopupCanvas/Popup_Revive/Panel/Face/";

// From home into the day's game, ready to be tapped.
std::string ToDay(const std::string& scene) {
  return "wait 9.5\n"
         "expect-scene Form_Home_reskin_2\n"
         "tap Canvas/Form_Home/Btn_Play\n"
         "wait 3\n"
         "expect-scene " + scene + "\n"
         "wait 0.6\n";
}

// Day one is the red-light race. On the fixed seed of every headless run, the first tap starts
// it and these holds stop before each red light and bring the runner over the line in time.
const std::string kRaceToFinish =
    "tap 540 1000\n"
    "hold 540 1000 3.6\nwait 4.4\nhold 540 1000 2.9\nwait 4.6\nhold 540 1000 1.8\nwait 4.5\n"
    "hold 540 1000 1.6\nwait 4.4\nhold 540 1000 2.3\n"
    "expect-object " + std::string("PopupCanvas/Popup_EndGame") + "\n";
// Standing still at the start: the time-out shoots everyone left on the field, the runner last.
const std::string kRaceTimeOut = "tap 540 1000\nwait 36\nexpect-object PopupCanvas/Popup_EndGame\n";
// Running on into the first red light: shot, and 1.5 s later the revive popup.
const std::string kRaceShot = "tap 540 1000\nhold 540 1000 5.5\nwait 1\nexpect-object PopupCanvas/Popup_Revive\n";
const std::string kRaceClock = "Canvas/RedLightGreenLight_reskin/Time/Face/Txt_Time";
const std::string kRunnerHips = "Players/MyPlayer/Model/Hips";

// The first end of a game asks for a rating on top of the end-of-game popup.
const std::string kDismissRating = "wait 0.5\ntap PopupCanvas/Popup_Rate/Panel/Face/BtnClose\n";

// Every remote switch on but the revive's interstitial.
std::string NoReviveInterstitial(const test::TempDir& dir) {
  auto path = dir.path() / "remote.json";
  std::ofstream(path) << R"({"fetch":"success","seconds":0.5,"values":{"AOA_FirstOpen":true,"AOA_SessionStart":true,)"
                         R"("AOA_SwitchApps":true,"AOA_SwitchApps_Seconds":15,"Enable_ShowInterPopupRevive":false,)"
                         R"("Enable_PopupRate":true}})";
  return "--remote-config " + path.string();
}

}  // namespace

TEST(EndOfPlay, AWonDayPaysAdvancesAndFillsThePiggyBankAndTheRecordKeepsItAfterARestart) {
  test::TempDir dir;
  BecomeNewPlayer(dir);
  Session r = Play(dir, "win", ToDay("RedLightGreenLight_reskin") + kRaceToFinish + kDismissRating +
                                   "inspect " + kEndGame + "txt_Day\n"
                                   "inspect " + kEndGame + "Reward/txt_GoldReward\n"
                                   "wait 2.5\n"
                                   "advert watched\n"
                                   "tap " + kEndGame + "obj_BtnWin/Btn_Next\n"
                                   "wait 7.5\n"
                                   "expect-scene Scene_Tach_Keo\n"
                                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(LastText(r, kEndGame + "txt_Day"), "DAY 1");
  EXPECT_EQ(LastText(r, kEndGame + "Reward/txt_GoldReward"), "+200$");
  EXPECT_TRUE(HasAdvertRequest(r, "interstitial", "Continue_EndGame"));

  // The events of the play in order, the level already advanced when it completes.
  std::vector<nlohmann::json> events =
      Events(r, {"level_start", "total_level_01", "earn_virtual_currency", "level_complete"});
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(events[0]["params"]["name_game"], "RedLightGreenLight_reskin");
  EXPECT_EQ(events[0]["params"]["total_level"], 0);
  EXPECT_EQ(events[1]["name"], "total_level_01");
  EXPECT_EQ(events[1]["params"]["is_win"], "win");
  EXPECT_EQ(events[2]["params"]["value"], 200);
  EXPECT_EQ(events[2]["params"]["source"], "EndGame_Season");
  EXPECT_EQ(events[3]["name"], "level_complete");
  EXPECT_EQ(events[3]["params"]["dieCount"], 0);
  EXPECT_EQ(events[3]["params"]["total_level"], 1);
  EXPECT_EQ(events[4]["name"], "level_start");
  EXPECT_EQ(events[4]["params"]["name_game"], "Scene_Tach_Keo");
  EXPECT_EQ(events[4]["params"]["total_level"], 1);

  nlohmann::json saved = SavedRecord(dir);
  EXPECT_EQ(saved["gold"], 200);
  EXPECT_EQ(saved["piggyBank"], 200);
  EXPECT_EQ(saved["level"], 1);
  EXPECT_EQ(saved["listWinMinigame"][0], 3);
  EXPECT_EQ(saved["winMiniGameCount"], 1);
  EXPECT_EQ(saved["dieCount_levelCur"], 0);
  EXPECT_EQ(saved["starRate"], 0);  // asked once

  // After a restart home shows all of it, and the piggy bank's pile drops its twenty coins.
  Session again = Play(dir, "again",
                       "wait 9.5\n"
                       "expect-scene Form_Home_reskin_2\n"
                       "inspect Canvas/Form_Home/DayCard/Face/txt_Day\n"
                       "inspect Canvas/Form_Home/obj_Gold/Face/txt_Gold\n"
                       "inspect Canvas/Form_Home/PiggyBank/Face/txt_PiggyBank\n"
                       "inspect Canvas/Form_Home/DayCard/Face/txt_Season\n"
                       "wait 6\n"
                       "quit\n");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(LastText(again, "Canvas/Form_Home/DayCard/Face/txt_Day"), "2/11");
  EXPECT_EQ(LastText(again, "Canvas/Form_Home/obj_Gold/Face/txt_Gold"), "200");
  EXPECT_EQ(LastText(again, "Canvas/Form_Home/PiggyBank/Face/txt_PiggyBank"), "200$");
  nlohmann::json pile = nlohmann::json::parse(Prefs(dir)["Money"]["value"].get<std::string>());
  EXPECT_EQ(pile["moneys"].size(), 20u) << "two coins for each twenty of savings";
}

TEST(EndOfPlay, ALostDayIsSkippedThroughTheNextDayVideoOrRetried) {
  const struct {
    const char* name;
    std::string steps;  // after the loss
    std::string scene;  // where the play goes on
    int level, result, dieCount;
  } table[] = {
      {"next day", "advert watched\ntap " + kEndGame + "obj_BtnFail/Btn_ContinueNextDay\nwait 13\n", "Scene_Tach_Keo",
       1, 2, 0},
      // A video closed early leaves the popup as it was; the retry comes two seconds after the loss.
      {"retry", "advert closed\ntap " + kEndGame + "obj_BtnFail/Btn_ContinueNextDay\nwait 1.5\n"
                "expect-object " + kEndGame + "obj_BtnFail/Btn_Restart\n"
                "advert watched\ntap " + kEndGame + "obj_BtnFail/Btn_Restart\nwait 7.5\n",
       "RedLightGreenLight_reskin", 0, 1, 1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    BecomeNewPlayer(dir);
    Session r = Play(dir, "lose", ToDay("RedLightGreenLight_reskin") + kRaceTimeOut + kDismissRating +
                                      "inspect " + kEndGame + "obj_BtnFail/Btn_ContinueNextDay/Face/txt_NextDay\n" +
                                      row.steps + "expect-scene " + row.scene + "\nquit\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(LastText(r, kEndGame + "obj_BtnFail/Btn_ContinueNextDay/Face/txt_NextDay"), "NEXT DAY");
    std::vector<nlohmann::json> fails = Events(r, {"level_fail"});
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["params"]["total_level"], 0);
    nlohmann::json saved = SavedRecord(dir);
    EXPECT_EQ(saved["gold"], 15);
    EXPECT_EQ(saved["piggyBank"], 0);
    EXPECT_EQ(saved["level"], row.level);
    EXPECT_EQ(saved["listWinMinigame"][0], row.result);
    EXPECT_EQ(saved["dieCount_levelCur"], row.dieCount);
  }
}

TEST(EndOfPlay, TheLastDayOfASeasonLeadsToTheSeasonSummary) {
  test::TempDir dir;
  BecomeNewPlayer(dir);
  EditRecord(dir, [](nlohmann::json& r) {
    r["level"] = 10;
    r["starRate"] = 0;
  });
  // The catalogue's last day is the final arena.
  Session r = Play(dir, "last",
                   "wait 9.5\n"
                   "tap Canvas/Form_Home/Btn_Play\n"
                   "wait 3.6\n"
                   // The final arena: on this seed the player, standing still, is the last one up.
                   "tap Canvas/Skorvane_End_ios/SelectWeapon/Card_0/Btn_Free\n"
                   "wait 1.5\n"
                   "tap Canvas/Skorvane_End_ios/TutObj\n"
                   "wait 24\n"
                   "inspect " + kEndGame + "txt_Day\n"
                   "wait 2.5\n"
                   "advert watched\n"
                   "tap " + kEndGame + "obj_BtnWin/Btn_Next\n"
                   "wait 6\n"
                   "expect-object PopupCanvas/Popup_WinAll\n"
                   "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(LastText(r, kEndGame + "txt_Day"), "DAY 11");
  nlohmann::json saved = SavedRecord(dir);
  // The summary has begun the next season and emptied the piggy bank into the coins.
  EXPECT_EQ(saved["level"], 0);
  EXPECT_EQ(saved["victoryAllCount"], 1);
  EXPECT_EQ(saved["piggyBank"], 0);
  EXPECT_EQ(saved["gold"], 200 + 200 + 580);
  EXPECT_EQ(saved["listWinMinigame"][10], 3);
}

TEST(EndOfPlay, ADeathOffersTheReviveWhichAVideoGrantsWhileTheGameStands) {
  test::TempDir dir;
  BecomeNewPlayer(dir);
  Session r = Play(dir, "revive", ToDay("RedLightGreenLight_reskin") + kRaceShot +
                                      "inspect " + kRaceClock + "\n"
                                      "inspect " + kRunnerHips + "\n"
                                      "wait 1.5\n"
                                      "advert watched\n"
                                      "tap " + kRevive + "Btn_ReviveByAds\n"
                                      "# the video lasts ten seconds: the count holds meanwhile\n"
                                      "wait 5\n"
                                      "inspect " + kRevive + "Countdown/Inner/txt_Time\n"
                                      "wait 6\n"
                                      "inspect " + kRaceClock + "\n"
                                      "inspect " + kRunnerHips + "\n"
                                      "wait 3\n"
                                      "inspect " + kRaceClock + "\n"
                                      "quit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Kinds(r, "popup_shown", "id"), (std::vector<std::string>{"Popup_Revive"}));
  EXPECT_EQ(Kinds(r, "popup_closed", "id"), (std::vector<std::string>{"Popup_Revive"}));
  EXPECT_TRUE(HasAdvertRequest(r, "rewarded", "Revive"));
  // The race's countdown shows 00:ss.
  std::vector<int> clock;
  std::vector<bool> ragdoll;
  for (const auto& e : r.trace) {
    if (e["event"] != "object") continue;
    if (e["path"] == kRaceClock) clock.push_back(std::stoi(e["text"].get<std::string>().substr(3)));
    if (e["path"] == kRunnerHips) {
      bool body = false;
      for (const auto& c : e["components"]) body = body || c == "Rigidbody";
      ragdoll.push_back(body);
    }
  }
  ASSERT_EQ(clock.size(), 3u);
  EXPECT_LE(clock[0], 28);
  // Eleven seconds of countdown and video later, at most the second since the revive has run.
  EXPECT_LE(clock[0] - clock[1], 1) << "the game clock stood through the countdown and the video";
  EXPECT_NEAR(clock[1] - clock[2], 3, 1) << "and runs again after the revive";
  EXPECT_EQ(LastText(r, kRevive + "Countdown/Inner/txt_Time"), "2");
  EXPECT_EQ(ragdoll, (std::vector<bool>{true, false})) << "shot into a ragdoll, back on its feet after the revive";
  std::vector<nlohmann::json> rewards = Events(r, {"ads_reward_complete"});
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["params"]["placement"], "Revive By Ads");
  EXPECT_EQ(SavedRecord(dir)["dieCount_levelCur"], 1);
}

TEST(EndOfPlay, GivingUpTheReviveEndsThePlayLostAfterTheInterstitialWhenSwitchedOn) {
  const struct {
    const char* name;
    bool interstitial;
    bool byButton;
  } table[] = {{"button, interstitial", true, true}, {"button, no interstitial", false, true},
               {"count runs out", true, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    BecomeNewPlayer(dir);
    const std::string options = row.interstitial ? "" : NoReviveInterstitial(dir);
    std::string script = ToDay("RedLightGreenLight_reskin") + kRaceShot + "advert watched\n";
    script += row.byButton ? "tap " + kRevive + "Btn_LoseIt\nwait 0.1\n" : "wait 4\n";
    script += "wait 6\n"
              "expect-object PopupCanvas/Popup_EndGame\n"
              "inspect " + kEndGame + "Reward/txt_GoldReward\n"
              "quit\n";
    Session r = Play(dir, "giveup", script, options);
    ASSERT_EQ(r.code, 0) << r.err;
    // No rating prompt after a given-up revive.
    EXPECT_EQ(HasAdvertRequest(r, "interstitial", "Revive"), row.interstitial);
    EXPECT_EQ(Kinds(r, "popup_shown", "id"), (std::vector<std::string>{"Popup_Revive", "Popup_EndGame"}));
    if (row.interstitial) {
      double outcomeAt = -1, shownAt = -1;
      for (const auto& e : r.trace) {
        if (e["event"] == "advert_outcome" && e["placement"] == "Revive") outcomeAt = e["t"];
        if (e["event"] == "popup_shown" && e["id"] == "Popup_EndGame") shownAt = e["t"];
      }
      EXPECT_GE(shownAt, outcomeAt);
      EXPECT_GT(outcomeAt, 0);
    }
    EXPECT_EQ(LastText(r, kEndGame + "Reward/txt_GoldReward"), "+15$");
    nlohmann::json saved = SavedRecord(dir);
    EXPECT_EQ(saved["dieCount_levelCur"], 1);  // counted once, by the revive popup
    EXPECT_EQ(saved["listWinMinigame"][0], 1);
    EXPECT_EQ(saved["starRate"], -1);
  }
}

TEST(EndOfPlay, TheCandyDayIsCarvedToAWinOrLostByMissesAfterTheReviveIsGivenUp) {
  const struct {
    const char* name;
    std::string play;  // from the scene's start
    std::vector<std::string> popups;
    int result;
    std::string reward;
  } table[] = {
      {"carved", "wait 3.5\n" + scenario::CarveCandy(), {"Popup_EndGame"}, 3, "+200$"},
      {"three misses", "wait 3.5\ntap Boxes/Box1\nwait 2.8\ntap InSide\nwait 0.2\ntap InSide\nwait 0.2\ntap InSide\n"
                       "wait 0.2\nexpect-object PopupCanvas/Popup_Revive\ntap " + kRevive + "Btn_LoseIt\nwait 2.5\n",
       {"Popup_Revive", "Popup_EndGame"}, 1, "+15$"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    BecomeNewPlayer(dir);
    // Day one won already: the candy is today's game.
    EditRecord(dir, [](nlohmann::json& r) {
      r["level"] = 1;
      r["listWinMinigame"][0] = 3;
      r["starRate"] = 0;
    });
    Session r = Play(dir, "candy", ToDay("Scene_Tach_Keo") + row.play + "wait 1\nexpect-object PopupCanvas/Popup_EndGame\n"
                                   "inspect " + kEndGame + "Reward/txt_GoldReward\nwait 3\nquit\n",
                     NoReviveInterstitial(dir));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Kinds(r, "popup_shown", "id"), row.popups);
    EXPECT_EQ(LastText(r, kEndGame + "Reward/txt_GoldReward"), row.reward);
    std::vector<nlohmann::json> starts = Events(r, {"level_start"});
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0]["params"]["name_game"], "Scene_Tach_Keo");
    EXPECT_EQ(SavedRecord(dir)["listWinMinigame"][1], row.result);
  }
}
