/*
 * Show settles the result at once: it reads which mode was played, lets FinishChallenge or
 * FinishSeason change the saved records and pay, and only then schedules the fireworks and the
 * next button, whose delay depends on how many cards the season branch made. The buttons come
 * after the payout, so leaving by either one loses nothing already earned. Both end in GoHome, one
 * by way of an interstitial, the other after a rewarded video that adds more gold.
 */
#include "meta/Popup_WinAll.h"

#include <string>

#include "core/helpers/Timer.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/Card_Minigame.h"
#include "meta/PiggyBankControl.h"
#include "meta/Popup_EndGame.h"

namespace {

constexpr int kChallengeLevels = 5;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Counts levels across seasons for the analytics: with 7 games, 2 finished seasons and level 3 it
// gives 3 + 2 * 7 = 17. FinishSeason raises victoryAllCount and zeroes level together, which keeps
// the total from falling back.
int SeasonTotalLevel() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return 0;
  return data->gameSave.level + data->gameSave.victoryAllCount * static_cast<int>(root->listMiniGame.size());
}

void GoHome() {
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Home_reskin_2", 0);
}

}  // namespace

void Popup_WinAll::Show() {
  PopupBase::Show();
  SetActive(obj_BtnNext, false);
  SetActive(obj_EffectFirework, false);
  GameManager* root = GameManager::ins;
  const bool challenge = root && root->isPlay_PopupChallenges;
  if (txt_Title) txt_Title->text = challenge ? "CHALLENGE WON!" : "SEASON COMPLETE!";
  if (challenge) FinishChallenge();
  else FinishSeason();
  SetActive(obj_Trophy, challenge || listMinigames.empty());

  engine::Ref<Popup_WinAll> self(this);
  Timer::Schedule(this, 0.8f, [self] {
    if (self) SetActive(self->obj_EffectFirework, true);
  });
  // Cards start opening at 2.5 s, then every 0.5 s. With 3 cards the last starts at 3.5 s and the
  // button comes at 5.5 s; with none it comes at 4 s.
  Timer::Schedule(this, 4.0f + 0.5f * static_cast<float>(listMinigames.size()), [self] {
    if (self) SetActive(self->obj_BtnNext, true);
  });
}

// The tripled label matches Btn_MultiReward, which adds twice the gold on top of the share already
// paid: 600 paid shows +1800$, and the video adds 1200.
void Popup_WinAll::SetGold(int gold) {
  totalGold = gold;
  if (txt_Gold) txt_Gold->text = "+" + std::to_string(totalGold) + "$";
  if (txt_MultiGold) txt_MultiGold->text = "+" + std::to_string(totalGold * 3) + "$";
}

// Every change is made before the payout's save, so that the one record that reaches
// storage is already the reset one: a run stopped right after cannot pay again.
void Popup_WinAll::FinishChallenge() {
  DataManager* data = DataManager::ins;
  MiniGame_Save* record = Popup_EndGame::ChallengeRecord();
  if (!data || !record) return;
  record->victoryAllCount += 1;
  int won = 0;
  // Counted before the results are cleared below. Five results above 2 pay 200 + 200 * 5 = 1200;
  // none still pays 200.
  for (int result : record->listWinMinigame)
    if (result > 2) ++won;
  record->level = 0;
  record->listWinMinigame.assign(kChallengeLevels, 0);
  SetGold(200 + 200 * won);
  if (txt_Continue) txt_Continue->text = " Continue ";
  data->ChangeGold(totalGold, "WinAll_PopupMinigame", true);
}

void Popup_WinAll::FinishSeason() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  GameSave& save = data->gameSave;

  // The season's skin offer: one of the VIP hairs in turn, while it is still locked.
  if (!data->list_IDHairVIP.empty()) {
    const std::size_t count = data->list_IDHairVIP.size();
    // Uses the count before it is raised, so the first season takes entry 0; with 3 hairs, a count
    // of 4 takes entry 1. If that hair is already unlocked, no other is tried.
    const int id = data->list_IDHairVIP[static_cast<std::size_t>(save.victoryAllCount) % count];
    if (id >= 0 && id < static_cast<int>(save.listSkins_Hair.size()) &&
        !save.listSkins_Hair[static_cast<std::size_t>(id)].isUnlock) {
      save.isShowOffer = true;
      save.idOffer = id;
    }
  }
  save.victoryAllCount += 1;

  // Every game won this season becomes a challenge; its card opens in turn.
  listMinigames.clear();
  for (std::size_t i = 0; i < save.listWinMinigame.size() && i < save.list_Minigames.size(); ++i) {
    MiniGame_Save& record = save.list_Minigames[i];
    // A game unlocked in an earlier season gets no second card.
    if (save.listWinMinigame[i] != 3 || record.isUnlock) continue;
    // Set before the card is made, so the unlock holds even when no card can be created.
    record.isUnlock = true;
    Card_Minigame* card =
        engine::Instantiate<Card_Minigame>(cardMinigameBase, tran_Content ? tran_Content.get() : transform());
    if (!card) continue;
    card->idCard = static_cast<int>(i);
    if (card->image && i < root->listMiniGame.size()) card->image->SetSprite(root->listMiniGame[i].spriteBanner);
    if (card->text_Name && i < root->listMiniGame.size()) card->text_Name->text = root->listMiniGame[i].nameMinigame;
    card->gameObject()->SetActive(true);
    if (card->twn_Open) {
      // The list does not hold this card yet, so the first one waits 2.5 s and the second 3.0 s.
      card->twn_Open->delay = 2.5f + 0.5f * static_cast<float>(listMinigames.size());
      card->twn_Open->Restart();
    }
    listMinigames.push_back(card);
  }
  SetActive(obj_UnlockNewChallenges, !listMinigames.empty());

  // Must read the piggy bank before it is emptied below: 300 saved coins pay 300 + 580 = 880.
  SetGold(save.piggyBank + kSeasonBonus);
  save.level = 0;
  save.piggyBank = 0;
  // The home form's coin pile starts empty.
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, "");
  if (txt_Continue) txt_Continue->text = "Move To Season " + std::to_string(save.victoryAllCount + 1);
  data->ChangeGold(totalGold, "WinAll_Season", true);
}

void Popup_WinAll::Btn_Next() {
  shell::PlayClick();
  Services::ShowInterstitial("WinAll", [] { GoHome(); });
}

void Popup_WinAll::Btn_MultiReward() {
  shell::PlayClick();
  engine::Ref<Popup_WinAll> self(this);
  Services::ShowRewardedAd("MultiReward_WinAll", [self] {
    DataManager* data = DataManager::ins;
    if (!self || !data) return;
    data->ChangeGold(self->totalGold * 2, "Multi Reward_WinAll", true);
    Services::Call(Services::Get().analytics.ads_reward_complete, std::string("Multi Reward_WinAll"),
                   SeasonTotalLevel());
    GoHome();
  }, nullptr);
}
