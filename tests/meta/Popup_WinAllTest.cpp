/*
 * Checks the summary shown when a season or a challenge is finished: what it pays, which games it
 * unlocks, what it resets and where its buttons lead. Tests fill in the save first, load a scene,
 * then open the popup through WinAll. Opening is what pays and resets, so gold, level and counters
 * can be read straight afterwards, while the fireworks, cards and next button appear only as the
 * test advances time. A season and a challenge take different paths, chosen by
 * isPlay_PopupChallenges. The stored record is read separately from memory to show that the payout
 * was really saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/Card_Minigame.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/PiggyBankControl.h"
#include "meta/Popup_WinAll.h"

using endtest::ShellRun;

namespace {

// Calling this is itself the payout under test, so anything the payout reads must be set
// beforehand. The cast gives null if the popup is missing or of another type.
Popup_WinAll* WinAll(ShellRun& w) {
  SceneManager::ins->ShowPopup_WinAll();
  return dynamic_cast<Popup_WinAll*>(SceneManager::ins->popup_WinAll.get());
}

// The season's results: every day the same outcome unless set otherwise.
void Results(ShellRun& w, int every, std::vector<std::pair<int, int>> days = {}) {
  // Fills the whole season before applying the exceptions, which are pairs of zero-based day and
  // result. Days must be below w.days(), as the index is unchecked. In these tests 3 is a win, 0
  // not played, 1 lost and 2 skipped.
  w.save().listWinMinigame.assign(static_cast<std::size_t>(w.days()), every);
  for (auto [day, result] : days) w.save().listWinMinigame[static_cast<std::size_t>(day)] = result;
}

// Looks only at the object's own flag, not its parents', and treats a null reference as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Cards open by growing, so a scale of 0 means still closed; x alone is enough to tell.
float Scale(Card_Minigame* card) { return card->transform()->localScale().x; }

}  // namespace

TEST(Popup_WinAll, ASeasonWonEveryDayUnlocksEveryGameWithCardsOpeningInTurn) {
  ShellRun w;
  w.save().level = w.days() - 1;
  w.save().piggyBank = 2200;
  w.save().gold = 100;
  Results(w, 3);
  w.LoadDay();
  Popup_WinAll* p = WinAll(w);
  ASSERT_NE(p, nullptr);
  const int n = w.days();
  ASSERT_EQ(static_cast<int>(p->listMinigames.size()), n);
  for (int i = 0; i < n; ++i) {
    Card_Minigame* card = p->listMinigames[static_cast<std::size_t>(i)];
    // Card number and day agree here only because every day was won and no game was unlocked
    // before; a skipped day would shift them.
    EXPECT_EQ(card->idCard, i);
    EXPECT_EQ(card->text_Name->text, w.root().listMiniGame[static_cast<std::size_t>(i)].nameMinigame);
    EXPECT_EQ(card->image->sprite->name, w.root().listMiniGame[static_cast<std::size_t>(i)].spriteBanner);
    EXPECT_EQ(card->transform()->parent(), p->tran_Content.get());
    EXPECT_TRUE(w.save().list_Minigames[static_cast<std::size_t>(i)].isUnlock);
  }
  EXPECT_TRUE(Shown(p->obj_UnlockNewChallenges));
  EXPECT_FALSE(Shown(p->obj_Trophy));
  EXPECT_EQ(p->txt_Title->text, "SEASON COMPLETE!");
  // The piggy bank plus a fixed 580. The total goes to the player's gold at once, and the
  // multiplier's label offers three times it: 3 × 2780 = 8340.
  EXPECT_EQ(p->totalGold, 2200 + 580);
  EXPECT_EQ(w.save().gold, 100 + 2780);
  EXPECT_EQ(p->txt_Gold->text, "+2780$");
  EXPECT_EQ(p->txt_MultiGold->text, "+8340$");
  EXPECT_EQ(p->txt_Continue->text, "Move To Season 2");
  EXPECT_EQ(w.save().level, 0);
  EXPECT_EQ(w.save().piggyBank, 0);
  EXPECT_EQ(w.save().victoryAllCount, 1);
  // The season's results stay: each day of the next season overwrites its own.
  EXPECT_EQ(w.save().listWinMinigame, std::vector<int>(static_cast<std::size_t>(n), 3));

  // Fireworks after 0.8 s; card k opens 2.5 + 0.5 k s in; the next button at 4 + 0.5 N s.
  EXPECT_FALSE(Shown(p->obj_EffectFirework));
  EXPECT_FALSE(Shown(p->obj_BtnNext));
  w.t.Seconds(0.75);
  EXPECT_FALSE(Shown(p->obj_EffectFirework));
  w.t.Seconds(0.1);
  EXPECT_TRUE(Shown(p->obj_EffectFirework));
  // 0.85 s have passed, so this stops at 2.45 s, just before the first card. The next step reaches
  // 2.75 s, when card 0 is growing and card 1, due at 3.0 s, is still closed.
  w.t.Seconds(2.5 - 0.85 - 0.05);
  EXPECT_EQ(Scale(p->listMinigames[0]), 0.0f);
  w.t.Seconds(0.3);
  EXPECT_GT(Scale(p->listMinigames[0]), 0.0f);
  EXPECT_EQ(Scale(p->listMinigames[1]), 0.0f);
  // With 11 cards the last opens at 7.5 s. The clock stands at 2.75 s, so the advance below stops
  // at 7.45 s, and the half second after it ends 0.45 s into the opening.
  const double last = 2.5 + 0.5 * (n - 1);
  w.t.Seconds(last - 2.75 - 0.05);
  EXPECT_EQ(Scale(p->listMinigames[static_cast<std::size_t>(n - 1)]), 0.0f);
  w.t.Seconds(0.5);
  EXPECT_GT(Scale(p->listMinigames[static_cast<std::size_t>(n - 1)]), 0.9f);
  // With 11 cards this is 9.5 s. The clock is at last + 0.45, or 7.95 s, so the checks fall at 9.4
  // s and 9.6 s, either side of the button's appearance.
  const double next = 4 + 0.5 * n;
  w.t.Seconds(next - (last + 0.45) - 0.1);
  EXPECT_FALSE(Shown(p->obj_BtnNext));
  w.t.Seconds(0.2);
  EXPECT_TRUE(Shown(p->obj_BtnNext));
}

TEST(Popup_WinAll, OnlyWonDaysOfLockedGamesBecomeChallenges) {
  ShellRun w;
  w.save().piggyBank = 1400;
  // Lost, skipped, not played and a game already a challenge get no card.
  Results(w, 3, {{0, 1}, {2, 2}, {4, 0}, {10, 1}});
  // Day 6 counts as won too, so only this earlier unlock keeps it from getting a card; its level
  // shows whether the progress is overwritten.
  w.save().list_Minigames[6].isUnlock = true;
  w.save().list_Minigames[6].level = 3;
  w.LoadDay();
  Popup_WinAll* p = WinAll(w);
  std::vector<int> ids;
  for (Card_Minigame* card : p->listMinigames) ids.push_back(card->idCard);
  // Days 0, 2, 4 and 10 were not won and game 6 was already open, which leaves six cards in day
  // order.
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5, 7, 8, 9}));
  for (int i : {0, 2, 4, 10}) EXPECT_FALSE(w.save().list_Minigames[static_cast<std::size_t>(i)].isUnlock) << i;
  // The challenge already open keeps its progress.
  EXPECT_EQ(w.save().list_Minigames[6].level, 3);
  // A season ended by skipping its lost last day: no 200 for it, its entry stays a loss.
  EXPECT_EQ(p->totalGold, 1400 + 580);
  EXPECT_EQ(w.save().listWinMinigame[10], 1);
  // The wait follows the number of cards, not of days: six cards put the button at 7 s, checked at
  // 6.9 s and 7.1 s.
  w.t.Seconds(4 + 0.5 * 6 - 0.1);
  EXPECT_FALSE(Shown(p->obj_BtnNext));
  w.t.Seconds(0.2);
  EXPECT_TRUE(Shown(p->obj_BtnNext));
}

TEST(Popup_WinAll, NothingWonMakesNoCardAndHidesTheBanner) {
  ShellRun w;
  Results(w, 1);
  w.LoadDay();
  Popup_WinAll* p = WinAll(w);
  EXPECT_TRUE(p->listMinigames.empty());
  EXPECT_FALSE(Shown(p->obj_UnlockNewChallenges));
  // With no win and nothing saved up, the fixed 580 is still paid.
  EXPECT_EQ(p->totalGold, 580);
  // No cards add no delay, so the button is due at 4 s.
  w.t.Seconds(4.1);
  EXPECT_TRUE(Shown(p->obj_BtnNext));
}

TEST(Popup_WinAll, TheOfferIsTheSeasonsVipHairInTurnWhileLocked) {
  // The offer's index is the number of seasons completed before this one, modulo the length of the
  // VIP list: with three entries, 3 gives 0 and 4 gives 1. If that hair is already owned, both
  // offer fields keep their old values.
  const struct {
    int seasons;
    bool unlocked;
    int idOfferBefore;
    bool showOfferAfter;
    int idOfferAfter;
  } table[] = {
      {0, false, -1, true, 0},   // index 0 of the VIP list
      {1, false, -1, true, 1},   // the second season: index 1
      {3, false, 5, true, 0},    // round the list
      {4, false, 5, true, 1},
      {1, true, 5, false, 5},    // already owned: the earlier offer stays
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.seasons);
    ShellRun w;
    const std::vector<int>& vip = DataManager::ins->list_IDHairVIP;
    ASSERT_EQ(vip.size(), 3u);
    // idOffer stores a hair id, while the table gives a list index when an offer is expected, so
    // the index is translated here. Without a new offer the old id is expected unchanged.
    const int expected = row.showOfferAfter ? vip[static_cast<std::size_t>(row.idOfferAfter)] : row.idOfferBefore;
    w.save().victoryAllCount = row.seasons;
    w.save().idOffer = row.idOfferBefore;
    w.save().isShowOffer = false;
    const int id = vip[static_cast<std::size_t>(row.seasons) % vip.size()];
    w.save().listSkins_Hair[static_cast<std::size_t>(id)].isUnlock = row.unlocked;
    Results(w, 1);
    w.LoadDay();
    Popup_WinAll* p = WinAll(w);
    EXPECT_EQ(w.save().isShowOffer, row.showOfferAfter);
    EXPECT_EQ(w.save().idOffer, expected);
    EXPECT_EQ(w.save().victoryAllCount, row.seasons + 1);
    // The label names the season about to start: after 3 completed seasons this one makes 4, and
    // the next is season 5.
    EXPECT_EQ(p->txt_Continue->text, "Move To Season " + std::to_string(row.seasons + 2));
  }
}

TEST(Popup_WinAll, TheStoredRecordAfterThePayoutIsTheNewSeasonWhole) {
  ShellRun w;
  w.save().level = w.days() - 1;
  w.save().piggyBank = 600;
  w.save().gold = 50;
  Results(w, 3, {{1, 1}});
  // Given content beforehand, so that the last check can show the payout emptied it.
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, "{\"moneys\":[]}");
  w.LoadDay();
  WinAll(w);
  // Read back at once, as a run stopped right after the payout would leave it.
  auto stored = loadingtest::StoredRecord();
  EXPECT_EQ(stored["gold"], 50 + 600 + 580);
  EXPECT_EQ(stored["level"], 0);
  EXPECT_EQ(stored["piggyBank"], 0);
  EXPECT_EQ(stored["victoryAllCount"], 1);
  EXPECT_EQ(stored["isShowOffer"], true);
  EXPECT_TRUE(stored["list_Minigames"][0]["isUnlock"].get<bool>());
  // Day 1 is the one lost day, so its game stays locked in storage beside day 0's, which was
  // unlocked.
  EXPECT_FALSE(stored["list_Minigames"][1]["isUnlock"].get<bool>());
  // The fallback "x" would come back if the key were absent, so this tells an emptied entry from a
  // removed one.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankControl::kKeyMoney, "x"), "");
}

// A challenge pays 200 plus 200 for each result of 3: five wins give 1200, three give 800, none
// gives 200. The season's fixed 580 and its piggy bank play no part.
TEST(Popup_WinAll, AChallengePaysByItsWinsAndStartsAgain) {
  const struct {
    std::vector<int> results;
    int gold;
  } table[] = {
      {{3, 3, 3, 3, 3}, 1200},
      {{3, 2, 3, 2, 3}, 800},
      {{2, 2, 2, 2, 1}, 200},  // the fifth level lost and skipped
  };
  for (const auto& row : table) {
    ShellRun w;
    w.root().isPlay_PopupChallenges = true;
    // Set before the record is looked up below, because the index depends on the game being
    // played.
    w.root().formGamePlay = MiniGame::TugOfWar_Reskin_2;
    // A reference into the save's own list, so the checks after the payout read the live record.
    // It holds only while that list is not resized.
    MiniGame_Save& record = w.save().list_Minigames[static_cast<std::size_t>(Popup_EndGame::getGameIndex())];
    record.isUnlock = true;
    record.level = 4;
    record.victoryAllCount = 2;
    record.listWinMinigame = row.results;
    w.save().level = 3;
    // Money and won days that the season path would pay out and reset; unchanged values later show
    // that the challenge path was taken.
    w.save().piggyBank = 400;
    Results(w, 3);
    w.Load("TugOfWar_Reskin_2");
    Popup_WinAll* p = WinAll(w);
    EXPECT_EQ(p->totalGold, row.gold);
    EXPECT_EQ(w.save().gold, row.gold);
    EXPECT_EQ(p->txt_Gold->text, "+" + std::to_string(row.gold) + "$");
    EXPECT_EQ(p->txt_MultiGold->text, "+" + std::to_string(row.gold * 3) + "$");
    EXPECT_EQ(p->txt_Continue->text, " Continue ");
    EXPECT_EQ(p->txt_Title->text, "CHALLENGE WON!");
    EXPECT_FALSE(Shown(p->obj_UnlockNewChallenges));
    EXPECT_TRUE(Shown(p->obj_Trophy));
    EXPECT_EQ(record.victoryAllCount, 3);
    EXPECT_EQ(record.level, 0);
    EXPECT_EQ(record.listWinMinigame, std::vector<int>(5, 0));
    // The season is left alone, and no card is made.
    EXPECT_EQ(w.save().level, 3);
    EXPECT_EQ(w.save().piggyBank, 400);
    EXPECT_EQ(w.save().victoryAllCount, 0);
    EXPECT_TRUE(p->listMinigames.empty());
    auto stored = loadingtest::StoredRecord();
    const auto& saved = stored["list_Minigames"][static_cast<std::size_t>(Popup_EndGame::getGameIndex())];
    EXPECT_EQ(saved["level"], 0);
    EXPECT_EQ(saved["victoryAllCount"], 3);
    EXPECT_EQ(saved["listWinMinigame"], engine::OrderedJson::parse("[0,0,0,0,0]"));
    EXPECT_EQ(stored["gold"], row.gold);
    // A challenge makes no cards, so the button is due at 4 s, checked at 3.9 s and 4.1 s.
    w.t.Seconds(3.9);
    EXPECT_FALSE(Shown(p->obj_BtnNext));
    w.t.Seconds(0.2);
    EXPECT_TRUE(Shown(p->obj_BtnNext));
  }
}

TEST(Popup_WinAll, NextAndTheMultiplierLeadHome) {
  {
    ShellRun w;
    Results(w, 1);
    w.LoadDay();
    Popup_WinAll* p = WinAll(w);
    p->Btn_Next();
    EXPECT_EQ(w.calls.interstitials, (std::vector<std::string>{"WinAll"}));
    // The scene change takes effect in later frames, not inside the button call.
    w.t.Frames(3);
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
    EXPECT_EQ(w.save().gold, 580);
  }
  // Watched to the end: twice more, three times in all; the analytics name the season level.
  {
    ShellRun w;
    w.calls.rewardedEarned = true;
    // Opening pays 200 + 580 = 780. The video then adds twice that, 1560, for 2340 in all.
    w.save().piggyBank = 200;
    Results(w, 1);
    w.LoadDay();
    Popup_WinAll* p = WinAll(w);
    // Drops whatever loading and the payout reported, so the list compared below holds only what
    // the press caused.
    w.calls.events.clear();
    p->Btn_MultiReward();
    EXPECT_EQ(w.calls.rewarded, (std::vector<std::string>{"MultiReward_WinAll"}));
    EXPECT_EQ(w.save().gold, 780 * 3);
    EXPECT_EQ(w.calls.events, (std::vector<std::string>{"earn 1560 Multi Reward_WinAll",
                                                        "ads_reward_complete Multi Reward_WinAll " +
                                                            std::to_string(w.days())}));
    EXPECT_EQ(loadingtest::StoredRecord()["gold"], 780 * 3);
    w.t.Frames(3);
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
  }
  // Closed early: nothing more, and the summary stays.
  {
    ShellRun w;
    Results(w, 1);
    w.LoadDay();
    Popup_WinAll* p = WinAll(w);
    // rewardedEarned was left unset in this run, so the video ends without a reward.
    p->Btn_MultiReward();
    EXPECT_EQ(w.save().gold, 580);
    w.t.Frames(3);
    EXPECT_NE(w.t.world.activeSceneName(), "Form_Home_reskin_2");
    EXPECT_TRUE(p->isOpened);
  }
}

TEST(Popup_WinAll, OpenItStaysAndPaysOnce) {
  ShellRun w;
  w.save().level = w.days() - 1;
  w.save().starRate = 0;
  Results(w, 3);
  w.LoadDay();
  // Opens the end-of-game popup first, so that the summary lies over it and its button can be
  // tried from above.
  w.EndGame(true);
  w.t.Seconds(3);
  Popup_WinAll* p = WinAll(w);
  // Taken after the first payout, so that a second one would show as a difference.
  const int gold = w.save().gold;
  // Opened again: nothing happens.
  WinAll(w);
  EXPECT_EQ(w.save().gold, gold);
  EXPECT_EQ(w.save().victoryAllCount, 1);
  // The back key does not close it.
  engine::Input::PushKey(engine::KeyCode::Escape, true);
  // The key is held for one frame before its release, so that the press can be noticed.
  w.t.Frames(1);
  engine::Input::PushKey(engine::KeyCode::Escape, false);
  w.t.Frames(2);
  EXPECT_TRUE(p->isOpened);
  // A tap on the end-of-game popup's continue button beneath reaches nothing.
  w.calls.interstitials.clear();
  // An interstitial recorded after this tap would mean that it got through to the covered button.
  loadingtest::Tap(w.t, "PopupCanvas/Popup_EndGame/Panel/Face/obj_BtnWin/Btn_Next");
  EXPECT_TRUE(w.calls.interstitials.empty());
  w.t.Frames(3);
  EXPECT_EQ(w.save().gold, gold);
  EXPECT_EQ(w.t.world.activeSceneName(), ToString(w.root().listMiniGame.back().scene));
}

TEST(Popup_WinAll, TheUnlockCardsDoNothingWhenTapped) {
  ShellRun w;
  Results(w, 3);
  w.LoadDay();
  Popup_WinAll* p = WinAll(w);
  // Past the last card's opening, at 7.5 s with 11 cards, so the tap lands on a card of full size
  // rather than one still at scale 0.
  w.t.Seconds(9.5);
  ASSERT_FALSE(p->listMinigames.empty());
  const int plays = w.save().playTime;
  loadingtest::Tap(w.t, "PopupCanvas/Popup_WinAll/Panel/Face/tran_Content/Card_Minigame");
  // The tap goes through the input path and this call goes straight to the handler; neither may
  // start a game.
  p->listMinigames[0]->ClickToCard();
  w.t.Frames(3);
  EXPECT_FALSE(w.root().isPlay_PopupChallenges);
  EXPECT_EQ(w.save().playTime, plays);
  EXPECT_TRUE(p->isOpened);
  EXPECT_NE(w.t.world.activeSceneName(), "Form_Loading2");
}

TEST(Popup_WinAll, TheNextSeasonBeginsAtHomeInItsUniform) {
  ShellRun w;
  Results(w, 3);
  w.save().level = w.days() - 1;
  w.LoadDay();
  WinAll(w)->Btn_Next();
  w.t.Seconds(1);
  ASSERT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
  EXPECT_FALSE(w.root().isPlay_PopupChallenges);
  // The player on home wears the second season's uniform.
  const std::string& uniform = w.root().listUniform[1 % w.root().listUniform.size()];
  int wearing = 0;
  // Walks every object in the world, passes over those not active in the hierarchy, and counts
  // material slots with the uniform's texture. One object may add several, so only a count above
  // zero is asked for.
  w.t.world.ForEachObject([&](engine::Object* o) {
    auto* go = dynamic_cast<engine::GameObject*>(o);
    if (!go || !go->activeInHierarchy()) return;
    if (auto* r = go->GetComponent<engine::MeshRenderer>())
      for (const auto& m : r->sharedMaterials())
        if (m && m->texture == uniform) ++wearing;
  });
  EXPECT_GT(wearing, 0);
}
