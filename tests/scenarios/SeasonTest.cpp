// A whole season through the headless driver: days won, lost and retried, lost and skipped,
// the race of day one run out; the season summary's payout, the challenges it opens, the
// offer, the record a stopped run leaves, and the next season at home.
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

const std::string kEndGame = "PopupCanvas/Popup_EndGame/Panel/Face/";
const std::string kWinAll = "PopupCanvas/Popup_WinAll/Panel/Face/";

// Each step waits long enough for an interstitial (5 s) or a rewarded video (10 s), the
// transit's two seconds and the stand-in's slide-in, whether or not the advert was capped.
const std::string kWinDay = "tap Btn_Win\nwait 3\ntap " + kEndGame + "obj_BtnWin/Btn_Next\nwait 9\n";
// The candy day: the flight over the table ends 3.5 s into the scene.
const std::string kCandyWinDay =
    "wait 1\n" + scenario::CarveCandy() + "wait 3\ntap " + kEndGame + "obj_BtnWin/Btn_Next\nwait 9\n";
const std::string kLoseRetryWin =
    "tap Btn_Lose\nwait 2.5\ntap " + kEndGame + "obj_BtnFail/Btn_Restart\nwait 9\n" + kWinDay;
const std::string kSkipDay = "wait 1\nadvert watched\ntap " + kEndGame + "obj_BtnFail/Btn_ContinueNextDay\nwait 14\n";
const std::string kLoseSkip = "tap Btn_Lose\n" + kSkipDay;
// An arena day: the free weapon, the tap to start, then standing still while the fight goes on.
// The perfect match: past its first-season tutorial, a run straight off the board's far end,
// the revive given up, the day skipped.
const std::string kRevive = "PopupCanvas/Popup_Revive/Panel/Face/";
const std::string kMatchRunOffSkip = "tap JoystickCanvas/PM_Tutorial\ndrag 270 700 270 450 3\nwait 2.5\n"
                                     "expect-object PopupCanvas/Popup_Revive\nadvert watched\ntap " + kRevive +
                                     "Btn_LoseIt\nwait 6\nexpect-object PopupCanvas/Popup_EndGame\n" + kSkipDay;
std::string ArenaFight(const std::string& scene, const std::string& seconds) {
  return "tap Canvas/" + scene + "/SelectWeapon/Card_0/Btn_Free\nwait 1.5\ntap Canvas/" + scene + "/TutObj\nwait " +
         seconds + "\n";
}
// The tug of war played without a tap after its start: the rivals' step leaves the rope past
// the start when the time is up, and the blade ends the play lost.
const std::string kTugTimeOut = "wait 6\ntap Btn_Start\nwait 36\nexpect-object PopupCanvas/Popup_EndGame\n";
const std::string kTugLoseRetryLoseSkip =
    kTugTimeOut + "tap " + kEndGame + "obj_BtnFail/Btn_Restart\nwait 9\nexpect-scene TugOfWar_Reskin_2\n" + kTugTimeOut +
    kSkipDay;

}  // namespace

TEST(Season, AWholeSeasonEndsInTheSummaryAndTheNextOneStarts) {
  test::TempDir dir;
  Session first = Play(dir, "new",
                       "wait 9\n"
                       "tap Canvas/Form_Loading/SelectCharacter/Btn_Char1\n"
                       "tap Canvas/Form_Loading/SelectCharacter/Btn_Select\n"
                       "wait 3\n"
                       "expect-scene RedLightGreenLight_reskin\n"
                       "quit\n");
  ASSERT_EQ(first.code, 0) << first.err;
  EditRecord(dir, [](nlohmann::json& r) { r["starRate"] = 0; });
  const int gold0 = SavedRecord(dir)["gold"];

  // Day 1, the race: standing still until the time-out, then skipped with the video.
  std::string script =
      "wait 9.5\n"
      "expect-scene Form_Home_reskin_2\n"
      "tap Canvas/Form_Home/Btn_Play\n"
      "wait 3.6\n"
      "expect-scene RedLightGreenLight_reskin\n"
      "tap 540 1000\nwait 36\nexpect-object PopupCanvas/Popup_EndGame\n" +
      kSkipDay;
  script += "expect-scene Scene_Tach_Keo\n" + kCandyWinDay;   // day 2
  script += "expect-scene TugOfWar_Reskin_2\n" + kTugLoseRetryLoseSkip;  // day 3
  // Day 4, the first season's dark arena: on this seed the rivals cut each other down around
  // a player who stands still.
  script += "expect-scene Skorvane_dark_ios\n" + ArenaFight("Skorvane_dark_ios", "30") + "tap " + kEndGame +
            "obj_BtnWin/Btn_Next\nwait 9\n";
  // Day 5, the runner: started by a tap and standing still until the clock runs out.
  script += "expect-scene Quelmar_ios\ntap 540 1000\nwait 41\nexpect-object PopupCanvas/Popup_EndGame\n" + kSkipDay;
  // Day 6, the snow drop: stand while an aimed ball breaks the tile three ahead, then run into
  // the hole (three tries, since the bots jostle the player), let the revive lapse and skip the
  // day with the video. The finger stays above the revive's card.
  script += "expect-scene SutDat_Reskin\ntap 540 300\nwait 3.3\nhold 540 300 0.6\nwait 3.4\nhold 540 300 0.6\n"
            "wait 3.4\nhold 540 300 0.6\nwait 12\n"
            "expect-object PopupCanvas/Popup_EndGame\n" + kSkipDay;
  // The glass days (choice mode in the first season): standing on the start until the clock runs
  // out, then skipped with the video.
  const std::string glassTimeOut = "tap ButtonStart\nwait 40\nexpect-object PopupCanvas/Popup_EndGame\n" + kSkipDay;
  script += "expect-scene BrenvikAddAsset_reskin\n" + glassTimeOut;      // day 7
  script += "expect-scene Scene_PerfectMatch\n" + kMatchRunOffSkip;     // day 8
  // Day 9, the circles: off to the arena's near corner, far from every circle, for the whole
  // wave; the revive lapses and the day is skipped with the video.
  script += "expect-scene Scene_TeamUp1\ntap Btn_TapToReady\ndrag 300 1700 40 1900 18\nwait 13\n"
            "expect-object PopupCanvas/Popup_EndGame\n" + kSkipDay;
  script += "expect-scene BrenvikBothPlayMode\n" + glassTimeOut;         // day 10
  // The last day lost and skipped: the summary instead of a next day. In the final arena the
  // finger stays down (the player runs into the wall and never strikes back) until the rivals
  // get the player and the revive's count runs out.
  script += "expect-scene Skorvane_End_ios\ntap Canvas/Skorvane_End_ios/SelectWeapon/Card_0/Btn_Free\nwait 1.5\n"
            "tap Canvas/Skorvane_End_ios/TutObj\nhold 540 1500 40\nwait 1\n"
            "expect-object PopupCanvas/Popup_EndGame\nadvert watched\ntap " + kEndGame +
            "obj_BtnFail/Btn_ContinueNextDay\nwait 10.5\n"
            "expect-object PopupCanvas/Popup_WinAll\n"
            "inspect " + kWinAll + "Reward/txt_Gold\n"
            "inspect " + kWinAll + "Btn_Next/Face/txt_Continue\n"
            "kill\n";
  Session season = Play(dir, "season", script);
  ASSERT_EQ(season.code, 0) << season.err;
  ASSERT_EQ(Popups(season, "Popup_WinAll"), 1);

  // Won: days 2 and 4: 2 wins of 200 into the coins and the piggy bank;
  // lost: days 1, 3 (twice), 5, 6, 7, 8, 9, 10 and 11 at 15 each.
  const int piggy = 2 * 200;
  EXPECT_EQ(LastText(season, kWinAll + "Reward/txt_Gold"), "+" + std::to_string(piggy + 580) + "$");
  EXPECT_EQ(LastText(season, kWinAll + "Btn_Next/Face/txt_Continue"), "Move To Season 2");

  // Stopped right after the payout: the stored record is the next season already.
  nlohmann::json saved = SavedRecord(dir);
  EXPECT_EQ(saved["gold"], gold0 + 2 * 200 + 10 * 15 + piggy + 580);
  EXPECT_EQ(saved["level"], 0);
  EXPECT_EQ(saved["piggyBank"], 0);
  EXPECT_EQ(saved["victoryAllCount"], 1);
  EXPECT_EQ(saved["listWinMinigame"], nlohmann::json::parse("[2,3,2,3,2,2,2,2,2,2,1]"));
  std::vector<bool> unlocked;
  for (const auto& m : saved["list_Minigames"]) unlocked.push_back(m["isUnlock"]);
  EXPECT_EQ(unlocked, (std::vector<bool>{false, true, false, true, false, false, false, false, false, false, false}));
  // The first season offers the first VIP hair of the catalogue.
  EXPECT_EQ(saved["isShowOffer"], true);
  EXPECT_EQ(saved["idOffer"], 10);
  EXPECT_EQ(Prefs(dir)["Money"]["value"], "");

  // The next run starts at home in season 2, day 1, paid nothing more, with the hair on offer.
  Session next = Play(dir, "next",
                      "wait 9.5\n"
                      "expect-scene Form_Home_reskin_2\n"
                      "inspect Canvas/Form_Home/DayCard/Face/txt_Day\n"
                      "inspect Canvas/Form_Home/DayCard/Face/txt_Season\n"
                      "inspect Canvas/Form_Home/PiggyBank/Face/txt_PiggyBank\n"
                      "inspect Canvas/Form_Home/obj_Gold/Face/txt_Gold\n"
                      "expect-object PopupCanvas/Popup_Offer\n"
                      "quit\n");
  ASSERT_EQ(next.code, 0) << next.err;
  EXPECT_EQ(Popups(next, "Popup_WinAll"), 0);
  EXPECT_EQ(SavedRecord(dir)["gold"], saved["gold"]);
  EXPECT_EQ(SavedRecord(dir)["victoryAllCount"], 1);
  EXPECT_EQ(LastText(next, "Canvas/Form_Home/DayCard/Face/txt_Day"), "1/11");
  EXPECT_EQ(LastText(next, "Canvas/Form_Home/DayCard/Face/txt_Season"), "(Season 2)");
  EXPECT_EQ(LastText(next, "Canvas/Form_Home/PiggyBank/Face/txt_PiggyBank"), "0$");
  EXPECT_EQ(LastText(next, "Canvas/Form_Home/obj_Gold/Face/txt_Gold"), std::to_string(saved["gold"].get<int>()));
  EXPECT_EQ(Popups(next, "Popup_Offer"), 1) << "home offers the season's hair";
}
