/*
 * Plays simulated runs to their end and checks what the end popup books, shows, reports and opens.
 * A case prepares the save record, loads a scene and then calls EndGame, because the popup takes
 * the current level and game from that state. Season play books into the main save record, while
 * challenge play books into a per-game record found through the root's current game. Later cases
 * go on from the open popup, through its adverts, to the next play, the home scene or the season
 * summary.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/scenes/EndOfPlayPopups.h"

using endtest::ShellRun;

namespace {

// Gives an empty name for a missing image or picture, so an unpainted node shows up as a failed
// comparison and not as a crash.
std::string NodeSprite(Popup_EndGame* p, std::size_t j) {
  engine::ui::Image* node = p->listNodeProccess[j];
  return node && node->sprite ? node->sprite->name : "";
}

// There is no null check here, unlike in NodeSprite, so j must name a filled slot.
bool NodeShown(Popup_EndGame* p, std::size_t j) { return p->listNodeProccess[j]->gameObject()->activeSelf(); }

// Both root fields are set before the lookup because getGameIndex finds the record through
// formGamePlay. The result refers into the save's own list, so a test can fill it before the scene
// loads and read the booking from it afterwards, as long as the list is not resized or replaced in
// between.
MiniGame_Save& Challenge(ShellRun& w, MiniGame game) {
  w.root().isPlay_PopupChallenges = true;
  w.root().formGamePlay = game;
  return w.save().list_Minigames[static_cast<std::size_t>(Popup_EndGame::getGameIndex())];
}

}  // namespace

// A win pays 200 coins, adds 200 to the piggy bank, stores result 3 and moves to the next day. A
// loss pays 15, stores 1 and stays on the day. Levels count from zero, so with 11 days level 10 is
// the last: winning it sets isWinAll and leaves the level at 10 instead of moving to 11.
TEST(Popup_EndGame, ASeasonDayBooksItsResultCoinsAndNextDay) {
  const struct {
    bool win;
    int level;
    int gold, piggy, levelAfter, result;
    bool winAll;
    const char* nextDay;
  } table[] = {
      {true, 0, 200, 200, 1, 3, false, ""},
      {false, 0, 15, 0, 0, 1, false, "NEXT DAY"},
      {true, 10, 200, 200, 10, 3, true, ""},           // the season's last day
      {false, 10, 15, 0, 10, 1, false, "SKIP CHALLENGE"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.win) + " " + std::to_string(row.level));
    ShellRun w;
    // The rows rely on this count. With another number of days, level 10 would not be the last
    // one.
    ASSERT_EQ(w.days(), 11);
    w.save().level = row.level;
    // Zero keeps the rating prompt from opening at the end of the play; it takes a negative value
    // to ask for it.
    w.save().starRate = 0;
    // Starting from 2 tells the outcomes apart: a win clears the count to 0 and a loss raises it
    // to 3.
    w.save().dieCount_levelCur = 2;
    w.LoadDay();
    Popup_EndGame* p = w.EndGame(row.win);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w.save().gold, row.gold);
    EXPECT_EQ(w.save().piggyBank, row.piggy);
    EXPECT_EQ(w.save().level, row.levelAfter);
    EXPECT_EQ(w.save().listWinMinigame[static_cast<std::size_t>(row.level)], row.result);
    EXPECT_EQ(p->isWinAll, row.winAll);
    EXPECT_EQ(w.save().dieCount_levelCur, row.win ? 0 : 3);
    EXPECT_EQ(p->txt_Day->text, "DAY " + std::to_string(row.level + 1));
    EXPECT_EQ(p->txt_GoldReward->text, "+" + std::to_string(row.gold) + "$");
    // The label shows the whole multiplied sum, 200 as 1000 or 15 as 75, although the first part
    // is already booked. Btn_MultiReward therefore pays only the other four parts.
    EXPECT_EQ(p->txt_MultiGoldReward->text, std::to_string(row.gold * 5));
    EXPECT_EQ(p->obj_TitleWin->activeSelf(), row.win);
    EXPECT_EQ(p->obj_BtnFail->activeSelf(), !row.win);
    if (!row.win) EXPECT_EQ(p->txt_NextDay->text, row.nextDay);
    // The buttons that lead on come a moment later: continue after 2.5 s, retry after 2 s.
    EXPECT_FALSE(p->obj_BtnTouchToContinue->activeSelf());
    EXPECT_FALSE(p->obj_BtnRetry->activeSelf());
    // At 2.1 s retry is due but continue is not; another 0.5 s makes 2.6 s, just past the continue
    // delay. The clock must not move before the two checks above, which need both buttons still
    // hidden.
    w.t.Seconds(2.1);
    EXPECT_EQ(p->obj_BtnRetry->activeSelf(), !row.win);
    w.t.Seconds(0.5);
    EXPECT_EQ(p->obj_BtnTouchToContinue->activeSelf(), row.win);
    // Saved at once.
    auto stored = loadingtest::StoredRecord();
    // Reads what was written to storage, not the record in memory, so a booking that is never
    // saved fails here.
    EXPECT_EQ(stored["gold"], row.gold);
    EXPECT_EQ(stored["level"], row.levelAfter);
    // A second report of the same end is ignored while the popup is open.
    w.EndGame(row.win);
    EXPECT_EQ(w.save().gold, row.gold);
  }
}

// The events are sent after the day has moved on. Winning level 1 makes it 2, and one finished
// season of 11 days gives 2 + 1 x 11 = 13. The checkpoint event likewise names listMiniGame[2],
// the game of the new day. Sending them before the booking would report 12.
TEST(Popup_EndGame, TheAnalyticsComeAfterTheBookkeepingInOrder) {
  ShellRun w;
  w.save().level = 1;
  w.save().victoryAllCount = 1;
  w.save().starRate = 0;
  w.save().sessionCount = 0;
  w.LoadDay();
  // Drops whatever was reported before this point, so the full comparison below covers EndGame
  // alone.
  w.calls.events.clear();
  w.EndGame(true);
  const std::string game = ToString(w.root().formGamePlay);
  // Season total level: day + seasons x days.
  EXPECT_EQ(w.calls.events, (std::vector<std::string>{
                                "total_level 13 win", "earn 200 EndGame_Season", "user_properties",
                                "level_complete " + game + " 0 13",
                                "check_point_xg " + std::to_string(w.root().checkPoint) + " " +
                                    ToString(w.root().listMiniGame[2].scene) + " win"}));
  EXPECT_EQ(SceneManager::ins->popup_EndGame->isOpened, true);
}

// An exception thrown by the analytics must not leave EndGame or stop the save: it ends up as an
// error in the log, and the loss still reaches storage as result 1.
TEST(Popup_EndGame, AnAnalyticsFailureIsLoggedAndTheRecordStillSaved) {
  ShellRun w;
  w.save().starRate = 0;
  w.LoadDay();
  w.calls.analyticsThrow = true;
  // The capture has to start before EndGame, or the error would already have gone by.
  engine::LogCapture log;
  w.EndGame(false);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Lỗi bắn firebase ở end game"));
  EXPECT_EQ(loadingtest::StoredRecord()["listWinMinigame"][0], 1);
}

// Result 3 paints a node green, 1 and 2 paint it red, and days not yet reached stay black. Today's
// entry is 0 until EndGame books the loss as 1, so node 3 is red only if the booking comes before
// the painting.
TEST(Popup_EndGame, TheProgressNodesShowWonLostAndLaterDays) {
  ShellRun w;
  w.save().level = 3;
  w.save().starRate = 0;
  w.save().listWinMinigame = std::vector<int>(11, 0);
  w.save().listWinMinigame[0] = 3;
  w.save().listWinMinigame[1] = 2;  // skipped
  w.save().listWinMinigame[2] = 3;
  w.LoadDay();
  Popup_EndGame* p = w.EndGame(false);
  ASSERT_GE(p->listNodeProccess.size(), 11u);
  EXPECT_EQ(NodeSprite(p, 0), shell::kNodeGreen);
  EXPECT_EQ(NodeSprite(p, 1), shell::kNodeRed);
  EXPECT_EQ(NodeSprite(p, 2), shell::kNodeGreen);
  EXPECT_EQ(NodeSprite(p, 3), shell::kNodeRed);  // today, lost
  EXPECT_EQ(NodeSprite(p, 4), shell::kNodeBlack);
  EXPECT_EQ(NodeSprite(p, 10), shell::kNodeBlack);
  // The popup may own more nodes than the season has days, and those from index 11 on must be
  // hidden.
  for (std::size_t j = 0; j < p->listNodeProccess.size(); ++j) EXPECT_EQ(NodeShown(p, j), j < 11u) << j;
}

// A challenge has five levels, 0 to 4, so winning level 4 sets isWinAll and keeps the level at 4.
// Coins still go to the shared purse, but level, results, wins and deaths are booked in the game's
// own record.
TEST(Popup_EndGame, AChallengeLevelBooksItsOwnRecord) {
  const struct {
    bool win;
    int level;
    int levelAfter;
    bool winAll;
    const char* nextDay;
  } table[] = {{true, 2, 3, false, ""}, {true, 4, 4, true, ""}, {false, 1, 1, false, "NEXT LEVEL"},
               {false, 4, 4, false, "SKIP CHALLENGE"}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.win) + " " + std::to_string(row.level));
    ShellRun w;
    w.save().starRate = 0;
    MiniGame_Save& record = Challenge(w, MiniGame::Quelmar_ios);
    record.level = row.level;
    record.victoryAllCount = 1;
    w.Load("Quelmar_ios");
    const int seasonLevel = w.save().level;
    w.calls.events.clear();
    Popup_EndGame* p = w.EndGame(row.win);
    EXPECT_EQ(record.level, row.levelAfter);
    EXPECT_EQ(record.listWinMinigame[static_cast<std::size_t>(row.level)], row.win ? 3 : 1);
    EXPECT_EQ(record.winMiniGameCount, row.win ? 1 : 0);
    EXPECT_EQ(record.dieCount_levelCur, row.win ? 0 : 1);
    EXPECT_EQ(p->isWinAll, row.winAll);
    EXPECT_EQ(p->txt_Day->text, "LEVEL " + std::to_string(row.level + 1));
    EXPECT_EQ(w.save().level, seasonLevel) << "the season's day stays";
    EXPECT_EQ(w.save().piggyBank, 0) << "no piggy bank in challenge play";
    EXPECT_EQ(w.save().gold, row.win ? 200 : 15);
    EXPECT_TRUE(p->obj_BoxReward_ModePopupMinigame->activeSelf());
    EXPECT_FALSE(p->obj_BoxReward_ModeSeason->activeSelf());
    if (!row.win) EXPECT_EQ(p->txt_NextDay->text, row.nextDay);
    // Five nodes only; the challenge's total level counts five per completion.
    for (std::size_t j = 0; j < p->listNodeProccess.size(); ++j) EXPECT_EQ(NodeShown(p, j), j < 5u) << j;
    // The level is read after the booking: winning level 2 gives 3 + 5 = 8, while losing level 1
    // gives 1 + 5 = 6.
    const std::string total = std::to_string(record.level + 5);
    EXPECT_EQ(w.calls.events.back(), row.win ? "level_complete Quelmar_ios 0 " + total : "level_fail Quelmar_ios " + total);
  }
}

// The second argument of EndGame marks a loss whose death is already counted, so the count stays
// at 1 while the 15 coins of a loss are still paid.
TEST(Popup_EndGame, AGivenUpReviveIsALossWithoutASecondDeathOrTheRatingPrompt) {
  ShellRun w;
  w.LoadDay();
  // With starRate at 0 or above the prompt would stay away anyway, and the last check would prove
  // nothing.
  ASSERT_LT(w.save().starRate, 0);
  w.save().dieCount_levelCur = 1;  // counted by the revive popup
  w.EndGame(false, true);
  EXPECT_EQ(w.save().dieCount_levelCur, 1);
  EXPECT_EQ(w.save().gold, 15);
  EXPECT_FALSE(w.Open(&SceneManager::popup_Rate));
}

// The prompt needs both the switch and a negative starRate. Opening the rating popup stores 0, and
// that is what keeps it from being asked again.
TEST(Popup_EndGame, TheRatingPromptComesOnceWhileSwitchedOn) {
  const struct {
    bool enabled;
    int starRate;
    bool asked;
  } table[] = {{true, -1, true}, {false, -1, false}, {true, 0, false}, {true, 4, false}};
  for (const auto& row : table) {
    ShellRun w;
    DataManager::ins->enable_PopupRate = row.enabled;
    w.save().starRate = row.starRate;
    w.LoadDay();
    w.EndGame(true);
    EXPECT_EQ(w.Open(&SceneManager::popup_Rate), row.asked) << row.enabled << " " << row.starRate;
  }
}

// An unlocked skin with a video count above 0 is on trial: it is locked again, its count is
// cleared and the worn id falls back to 0. A count of 0 means the skin is owned, so body skin 1
// stays unlocked and worn.
TEST(Popup_EndGame, SkinsWornOnAVideoTrialAreTakenBackWhateverTheOutcome) {
  for (bool win : {true, false}) {
    ShellRun w;
    w.save().starRate = 0;
    ASSERT_GE(w.save().listSkins_Hair.size(), 3u);
    ASSERT_GE(w.save().listSkins_Body.size(), 2u);
    // Replaces the whole entry, keeping its key, so that state left in the old one cannot affect
    // the trial set up below.
    w.save().listSkins_Hair[2] = {2, w.save().listSkins_Hair[2].keyID};
    w.save().listSkins_Hair[2].isUnlock = true;
    w.save().listSkins_Hair[2].amountVideAds = 1;
    w.save().idSkin_Hair = 2;
    w.save().listSkins_Body[1].isUnlock = true;  // bought: kept
    w.save().listSkins_Body[1].amountVideAds = 0;
    w.save().idSkin_Body = 1;
    w.LoadDay();
    w.EndGame(win);
    EXPECT_EQ(w.save().idSkin_Hair, 0);
    EXPECT_FALSE(w.save().listSkins_Hair[2].isUnlock);
    EXPECT_EQ(w.save().listSkins_Hair[2].amountVideAds, 0);
    EXPECT_EQ(w.save().idSkin_Body, 1);
    EXPECT_TRUE(w.save().listSkins_Body[1].isUnlock);
  }
}

// A record from an older catalogue: ids that point past the lists, short result lists, a worn
// skin the catalogue no longer has.
TEST(Popup_EndGame, ARecordFromAnOlderCatalogueNeverIndexesPastItsLists) {
  ShellRun w;
  w.save().starRate = 0;
  w.root().formGamePlay = MiniGame::SutDat_Reskin;
  auto& records = w.save().list_Minigames;
  ASSERT_FALSE(records.empty());
  std::size_t at = 0;
  for (; at < records.size(); ++at)
    if (records[at].keyID == "SutDat_Reskin") break;
  ASSERT_LT(at, records.size());
  // An id of 99 must not be used as an index. The lookup has to return the position at which keyID
  // matches the game's name.
  records[at].id = 99;
  records[at].listWinMinigame = {3};
  records[at].level = 3;
  EXPECT_EQ(Popup_EndGame::getGameIndex(), static_cast<int>(at));
  EXPECT_EQ(Popup_EndGame::ChallengeRecord(), &records[at]);
  // One id lies past the end and the other below zero, so taking back trial skins has to check
  // both bounds before it indexes.
  w.save().idSkin_Hair = 500;
  w.save().idSkin_Body = -3;
  w.save().listWinMinigame = {3};
  w.save().level = 4;
  w.root().isPlay_PopupChallenges = true;
  w.Load("SutDat_Reskin");
  w.EndGame(false);
  // Booking level 3 needs index 3, so the list of one entry grows to four before the loss is
  // written.
  EXPECT_EQ(records[at].listWinMinigame.size(), 4u);
  EXPECT_EQ(records[at].listWinMinigame[3], 1);

  // No record of that game: the first one is used; no records at all: no challenge booking.
  w.root().formGamePlay = MiniGame::None;
  EXPECT_EQ(Popup_EndGame::getGameIndex(), 0);
  records.clear();
  EXPECT_EQ(Popup_EndGame::ChallengeRecord(), nullptr);
}

TEST(Popup_EndGame, TheButtonsLeadOnThroughTheirAdverts) {
  // Multiplier: four times more for a watched video, then the next play.
  {
    ShellRun w;
    w.save().starRate = 0;
    w.LoadDay();
    Popup_EndGame* p = w.EndGame(true);
    w.calls.events.clear();
    // No reward is earned yet: the video is requested, but the popup must stay usable for the
    // second press.
    p->Btn_MultiReward();
    EXPECT_EQ(w.calls.rewarded, (std::vector<std::string>{"MultiReward_EndGame"}));
    EXPECT_EQ(w.save().gold, 200) << "an unearned video pays nothing";
    w.calls.rewardedEarned = true;
    const int plays = w.save().playTime;
    p->Btn_MultiReward();
    // The 200 already booked plus 4 x 200 makes 1000, the sum shown on the multiplier label.
    EXPECT_EQ(w.save().gold, 1000);
    EXPECT_EQ(w.calls.events[1], "ads_reward_complete Multi Reward 1");
    w.t.Frames(2);
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Loading2");
    // Winning the first day moved the level to 1, so the next play takes the catalogue entry at
    // index 1.
    EXPECT_EQ(w.root().formGamePlay, w.root().listMiniGame[1].scene);
    EXPECT_EQ(w.save().playTime, plays + 1);
  }
  // The season's last day won: every way on opens the season summary.
  for (void (Popup_EndGame::*press)() : {&Popup_EndGame::Btn_Next, &Popup_EndGame::Btn_Home,
                                          &Popup_EndGame::Btn_MultiReward}) {
    ShellRun w;
    w.calls.rewardedEarned = true;
    w.save().starRate = 0;
    w.save().level = w.days() - 1;
    w.LoadDay();
    Popup_EndGame* p = w.EndGame(true);
    (p->*press)();
    EXPECT_TRUE(w.Open(&SceneManager::popup_WinAll));
    w.t.Frames(2);
    // Two frames are enough for a new play to reach the loading scene, as above, so one started
    // beside the summary would be noticed here.
    EXPECT_NE(w.t.world.activeSceneName(), "Form_Loading2");
  }
  // Home after an interstitial that ends later.
  {
    ShellRun w;
    w.save().starRate = 0;
    w.calls.holdInterstitial = true;
    w.LoadDay();
    Popup_EndGame* p = w.EndGame(false);
    p->Btn_Home();
    EXPECT_EQ(w.calls.interstitials, (std::vector<std::string>{"Home_EndGame"}));
    w.t.Frames(3);
    EXPECT_NE(w.t.world.activeSceneName(), "Form_Home_reskin_2");
    // Runs the callback held back since the press. Going home has to wait for it, or the scene
    // would change under the advert.
    w.calls.heldInterstitial();
    w.t.Frames(3);
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
  }
}

// The loss is booked first as 1, and the watched video then turns it into 2 and moves the level
// on. After the last level there is nothing to move to, so the summary opens and the level returns
// to 0.
TEST(Popup_EndGame, TheNextDayVideoSkipsTheDayButNotTheLast) {
  const struct {
    bool challenge;
    int level;
    bool summary;
  } table[] = {{false, 2, false}, {false, 10, true}, {true, 1, false}, {true, 4, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.challenge) + " " + std::to_string(row.level));
    ShellRun w;
    w.calls.rewardedEarned = true;
    w.save().starRate = 0;
    MiniGame_Save* record = nullptr;
    if (row.challenge) {
      record = &Challenge(w, MiniGame::Scene_Tach_Keo);
      record->level = row.level;
      w.Load("Scene_Tach_Keo");
    } else {
      w.save().level = row.level;
      w.LoadDay();
    }
    Popup_EndGame* p = w.EndGame(false);
    p->Btn_ContinueNextDay();
    EXPECT_EQ(w.calls.rewarded, (std::vector<std::string>{"NextDay_EndGame"}));
    EXPECT_EQ(w.Open(&SceneManager::popup_WinAll), row.summary);
    const std::vector<int>& results = row.challenge ? record->listWinMinigame : w.save().listWinMinigame;
    const int level = row.challenge ? record->level : w.save().level;
    // The skipped day is marked 2 and passed; the last one stays a loss, until the summary
    // starts the season again (its results stay) or resets the challenge (they go).
    const int lastResult = row.challenge ? 0 : 1;
    EXPECT_EQ(results[static_cast<std::size_t>(row.level)], row.summary ? lastResult : 2);
    EXPECT_EQ(level, row.summary ? 0 : row.level + 1);
    w.t.Frames(2);
    EXPECT_EQ(w.t.world.activeSceneName() == "Form_Loading2", !row.summary);
    // levelMinigame counts from one in challenge play: skipping level 1 moves the record to 2, and
    // the next play carries 3.
    if (row.challenge && !row.summary) EXPECT_EQ(w.root().levelMinigame, row.level + 2);
  }
}

// Day 3 plays the dark arena when the number of finished seasons is even (0 or 2) and the plain
// one when it is odd. A levelCheat other than None overrides the catalogue. In season play
// levelMinigame carries the number of finished seasons, not the day.
TEST(Popup_EndGame, TheNextSeasonPlayTakesTheCheatAndTheDarkArena) {
  const struct {
    int level;
    int seasons;
    MiniGame cheat;
    MiniGame expected;
  } table[] = {
      {3, 0, MiniGame::None, MiniGame::Skorvane_dark_ios},
      {3, 1, MiniGame::None, MiniGame::Skorvane_ios},
      {3, 2, MiniGame::None, MiniGame::Skorvane_dark_ios},
      {1, 0, MiniGame::SutDat_Reskin, MiniGame::SutDat_Reskin},
  };
  for (const auto& row : table) {
    ShellRun w;
    ASSERT_EQ(w.root().listMiniGame[3].scene, MiniGame::Skorvane_ios);
    w.save().level = row.level;
    w.save().victoryAllCount = row.seasons;
    w.root().levelCheat = row.cheat;
    w.Load("Scene_Tach_Keo");
    w.calls.events.clear();
    // A loss leaves the level where the row put it, so GoToMinigame starts that same day again.
    // With level 3 and one finished season the event carries 3 + 1 x 11 = 14.
    auto* p = w.EndGame(false, true);
    p->GoToMinigame();
    EXPECT_EQ(w.root().formGamePlay, row.expected);
    EXPECT_EQ(w.root().levelMinigame, row.seasons);
    EXPECT_EQ(w.calls.events.back(),
              "level_start " + ToString(row.expected) + " " + std::to_string(row.level + row.seasons * w.days()));
  }
}
