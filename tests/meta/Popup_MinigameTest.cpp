/*
 * Checks the challenge list: how its cards show each game's record, how they are ordered, and how
 * choosing one starts a challenge play. The tests change list_Minigames in the save, open the list
 * in the home scene and read the cards back; one index names the same game in the save, the
 * catalogue and the card list. Opening the list brings its cards up to date with the save, so
 * changes made while it is closed appear the next time. The longest test follows a challenge
 * through the end popup and the summary, then back to the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/Card_Minigame.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/Popup_Minigame.h"
#include "meta/Popup_WinAll.h"
#include "meta/scenes/EndOfPlayPopups.h"

using endtest::ShellRun;

namespace {

// Calling this again after Btn_Close reopens the list with the same cards. The cast gives null if
// the slot holds no Popup_Minigame.
Popup_Minigame* List(ShellRun& w) {
  SceneManager::ins->ShowPopup_Minigame();
  return dynamic_cast<Popup_Minigame*>(SceneManager::ins->popup_Minigame.get());
}

// Each node as its picture's initial (b, g, r) and a star where the marker shows.
std::string Nodes(Card_Minigame* card) {
  std::string out;
  for (std::size_t j = 0; j < card->listNodeProccess.size(); ++j) {
    const std::string name = card->listNodeProccess[j]->sprite->name;
    // Every picture other than green and red reads as b, so this letter alone does not prove that
    // the black one is set.
    out += name == shell::kNodeGreen ? 'g' : name == shell::kNodeRed ? 'r' : 'b';
    if (card->listNodeCur[j]->activeSelf()) out += '*';
  }
  return out;
}

}  // namespace

// The marker sits on the node of the record's level, whatever its colour. In the half played row,
// level 3 with {3, 2, 3, 1, 0} gives g for won, r for skipped, g, then r* for the current level
// already lost once, and b for the one not played.
TEST(Popup_Minigame, FacesAndNodesFollowEachChallenge) {
  const struct {
    const char* name;
    bool unlocked;
    int level;
    std::vector<int> results;
    const char* nodes;
  } table[] = {
      {"fresh", true, 0, {0, 0, 0, 0, 0}, "b*bbbb"},
      {"first level lost", true, 0, {1, 0, 0, 0, 0}, "r*bbbb"},
      {"first level won", true, 1, {3, 0, 0, 0, 0}, "gb*bbb"},
      {"half played", true, 3, {3, 2, 3, 1, 0}, "grgr*b"},
      {"last level", true, 4, {3, 3, 3, 3, 0}, "ggggb*"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ShellRun w;
    MiniGame_Save& record = w.save().list_Minigames[2];
    record.isUnlock = row.unlocked;
    record.level = row.level;
    record.listWinMinigame = row.results;
    w.Load("Form_Home_reskin_2");
    Popup_Minigame* p = List(w);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->listMinigames.size(), static_cast<std::size_t>(w.days()));
    Card_Minigame* card = p->listMinigames[2];
    EXPECT_TRUE(card->obj_Unlock->activeSelf());
    EXPECT_FALSE(card->obj_Lock->activeSelf());
    EXPECT_EQ(card->image->color, engine::Color::white);
    ASSERT_EQ(card->listNodeProccess.size(), 5u);
    EXPECT_EQ(Nodes(card), row.nodes);
    // Every other game is locked: tinted, its padlock shown.
    Card_Minigame* locked = p->listMinigames[0];
    EXPECT_FALSE(locked->obj_Unlock->activeSelf());
    EXPECT_TRUE(locked->obj_Lock->activeSelf());
    EXPECT_EQ(locked->image->color, p->colorCardLock);
  }
}

// The card list keeps catalogue order; only the places under the scroll content change. Once 4 and
// 7 are unlocked they take places 0 and 1, and card 0 moves to 2. A card's game must therefore be
// found by its list index or idCard, never by its place on screen.
TEST(Popup_Minigame, CardsAreBuiltOnceInCatalogueOrderThenTheUnlockedComeFirst) {
  ShellRun w;
  w.Load("Form_Home_reskin_2");
  Popup_Minigame* p = List(w);
  const int n = w.days();
  engine::Transform* content = p->scroll->content->transform();
  ASSERT_EQ(content->childCount(), n);
  for (int i = 0; i < n; ++i) {
    Card_Minigame* card = p->listMinigames[static_cast<std::size_t>(i)];
    EXPECT_EQ(card->idCard, i);
    EXPECT_EQ(card->transform()->GetSiblingIndex(), i);
    EXPECT_EQ(card->text_Name->text, w.root().listMiniGame[static_cast<std::size_t>(i)].nameMinigame);
    EXPECT_EQ(card->image->sprite->name, w.root().listMiniGame[static_cast<std::size_t>(i)].spriteBanner);
    EXPECT_EQ(card->popupMinigame.get(), p);
  }
  // Keeps the addresses of the first set of cards. The same addresses and an unchanged child count
  // after reopening show that no second set was built.
  std::vector<Card_Minigame*> first;
  for (auto& c : p->listMinigames) first.push_back(c.get());
  p->Btn_Close();
  EXPECT_FALSE(p->isOpened);
  w.save().list_Minigames[4].isUnlock = true;
  w.save().list_Minigames[7].isUnlock = true;
  List(w);
  ASSERT_EQ(content->childCount(), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(p->listMinigames[static_cast<std::size_t>(i)].get(), first[static_cast<std::size_t>(i)]);
  EXPECT_EQ(p->listMinigames[4]->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(p->listMinigames[7]->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(p->listMinigames[0]->transform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(p->listMinigames[4]->obj_Unlock->activeSelf());
}

TEST(Popup_Minigame, TheListOpensScrolledToTheTop) {
  ShellRun w;
  w.Load("Form_Home_reskin_2");
  Popup_Minigame* p = List(w);
  w.t.Frames(2);
  p->scroll->SetVerticalNormalizedPosition(0);
  w.t.Frames(2);
  // Position 0 is the bottom and 1 the top. Without this check the test could pass on a list that
  // had never left the top.
  ASSERT_LT(p->scroll->verticalNormalizedPosition(), 0.01f);
  p->Btn_Close();
  List(w);
  w.t.Frames(1);
  EXPECT_GT(p->scroll->verticalNormalizedPosition(), 0.99f);
}

// Level 2 counts from one as levelMinigame 3, and one finished round of five levels makes the
// reported total 2 + 1 x 5 = 7.
TEST(Popup_Minigame, AnUnlockedCardStartsAChallengePlayAtItsLevel) {
  ShellRun w;
  MiniGame_Save& record = w.save().list_Minigames[3];
  record.isUnlock = true;
  record.level = 2;
  record.victoryAllCount = 1;
  record.listWinMinigame = {3, 3, 0, 0, 0};
  w.Load("Form_Home_reskin_2");
  const int plays = w.save().playTime;
  Popup_Minigame* p = List(w);
  w.t.Frames(2);
  w.calls.events.clear();
  loadingtest::Tap(w.t, "PopupCanvas/Popup_Minigame/Panel/Face/Scroll View/Content/Card_Minigame");  // the first: locked
  EXPECT_FALSE(w.root().isPlay_PopupChallenges);
  p->listMinigames[3]->ClickToCard();
  // This entry is the game that season play can swap for its dark arena, so it is the one where
  // challenge play could load a different scene from the catalogue's.
  const MiniGame game = w.root().listMiniGame[3].scene;
  EXPECT_TRUE(w.root().isPlay_PopupChallenges);
  EXPECT_EQ(w.root().formGamePlay, game);
  EXPECT_EQ(w.root().levelMinigame, 3);
  EXPECT_EQ(w.save().playTime, plays + 1);
  EXPECT_EQ(loadingtest::StoredRecord()["playTime"], plays + 1);
  EXPECT_EQ(w.calls.events, (std::vector<std::string>{"level_start " + ToString(game) + " 7"}));
  w.t.Seconds(1);
  EXPECT_EQ(w.t.world.activeSceneName(), "Form_Loading2");
  // Challenge play takes the catalogue's game, never the dark arena of even seasons.
  w.t.Seconds(2.5);
  EXPECT_EQ(w.t.world.activeSceneName(), ToString(game));
}

TEST(Popup_Minigame, ALockedCardDoesNothing) {
  ShellRun w;
  w.Load("Form_Home_reskin_2");
  const int plays = w.save().playTime;
  Popup_Minigame* p = List(w);
  w.calls.events.clear();
  p->listMinigames[5]->ClickToCard();
  // A null card must be accepted too and leave the play count, the events and the scene as they
  // were.
  p->Btn_PlayMiniGame(nullptr);
  w.t.Frames(3);
  EXPECT_FALSE(w.root().isPlay_PopupChallenges);
  EXPECT_EQ(w.save().playTime, plays);
  EXPECT_TRUE(w.calls.events.empty());
  EXPECT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
}

TEST(Popup_Minigame, AFiveLevelRunWithWinsAndLossesPaysAndStartsAgain) {
  ShellRun w;
  // The skip goes through a rewarded video and moves on only if the reward is earned.
  w.calls.rewardedEarned = true;
  w.save().starRate = 0;
  MiniGame_Save& record = w.save().list_Minigames[1];
  record.isUnlock = true;
  w.Load("Form_Home_reskin_2");
  const MiniGame game = w.root().listMiniGame[1].scene;
  int gold = w.save().gold;
  // Level by level: won, lost then retried and won, lost and skipped, won, won.
  struct Play {
    bool win;
    const char* then;  // next, retry, skip
  };
  const Play plays[] = {{true, "next"}, {false, "retry"}, {true, "next"}, {false, "skip"},
                        {true, "next"}, {true, "next"}};
  List(w)->listMinigames[1]->ClickToCard();
  w.t.Seconds(3.5);
  ASSERT_EQ(w.t.world.activeSceneName(), ToString(game));
  EXPECT_EQ(w.root().levelMinigame, 1);
  for (std::size_t k = 0; k < std::size(plays); ++k) {
    SCOPED_TRACE(k);
    Popup_EndGame* end = w.EndGame(plays[k].win);
    // Follows the popup's own booking: four wins and two losses add 4 x 200 + 2 x 15 = 830 coins
    // over the run.
    gold += plays[k].win ? 200 : 15;
    EXPECT_EQ(w.save().gold, gold);
    // Waits past the later of the two button delays, 2.5 s, so that whichever button leads on is
    // already showing.
    w.t.Seconds(2.6);
    const std::string then = plays[k].then;
    // The last win keeps its popup open, which the repeated report below needs in order to be
    // ignored.
    if (k + 1 == std::size(plays)) break;
    if (then == "next") end->Btn_Next();
    else if (then == "retry") end->Btn_Restart();
    else end->Btn_ContinueNextDay();
    w.t.Seconds(3.5);
    ASSERT_EQ(w.t.world.activeSceneName(), ToString(game));
  }
  // Level 1 was first booked as 1 and then overwritten with 3 by the retry, while the skipped
  // level 2 keeps its 2.
  EXPECT_EQ(record.listWinMinigame, (std::vector<int>{3, 3, 2, 3, 3}));
  w.EndGame(true);  // reported again: ignored
  auto* end = dynamic_cast<Popup_EndGame*>(SceneManager::ins->popup_EndGame.get());
  end->Btn_Next();
  auto* summary = dynamic_cast<Popup_WinAll*>(SceneManager::ins->popup_WinAll.get());
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(summary->isOpened);
  // Four levels won of five.
  EXPECT_EQ(summary->totalGold, 200 + 4 * 200);
  // The summary's 200 plus 200 for each result of 3 has been paid by the time it is open, before
  // Btn_Next is pressed. The skipped level adds nothing.
  EXPECT_EQ(w.save().gold, gold + 1000);
  // The record is reset when the summary opens, so the round counts as finished even before the
  // player leaves it.
  EXPECT_EQ(record.level, 0);
  EXPECT_EQ(record.victoryAllCount, 1);
  EXPECT_EQ(record.listWinMinigame, std::vector<int>(5, 0));
  EXPECT_EQ(w.save().level, 0);
  summary->Btn_Next();
  w.t.Seconds(1);
  ASSERT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
  EXPECT_FALSE(w.root().isPlay_PopupChallenges);
  // The list shows the challenge from its start again.
  Card_Minigame* card = List(w)->listMinigames[1];
  std::string nodes;
  for (std::size_t j = 0; j < card->listNodeProccess.size(); ++j) {
    nodes += card->listNodeProccess[j]->sprite->name == shell::kNodeBlack ? 'b' : 'x';
    if (card->listNodeCur[j]->activeSelf()) nodes += '*';
  }
  EXPECT_EQ(nodes, "b*bbbb");
}
