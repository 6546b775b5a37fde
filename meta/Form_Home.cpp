/*
 * Fills the home screen from the save each time it is shown, and turns its buttons into popups and
 * scene changes. Awake hands the form to the hub. Show reads gold, level, season count, piggy bank
 * and offer from the save, and Btn_Play uses the same level and season count to pick the
 * mini-game, which it leaves in GameManager before asking the hub to change form.
 */
#include "meta/Form_Home.h"

#include <algorithm>
#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "core/sound/SoundManager.h"
#include "meta/PiggyBankControl.h"

void Form_Home::Awake() {
  if (SceneManager* hub = SceneManager::ins) hub->form_Home = this;
  if (!GameManager::ins) {
    // Opened directly: the run starts at the loading scene.
    if (SceneManager* hub = SceneManager::ins) hub->ChangeForm(ToString(FormUI::Form_Loading), 0);
    return;
  }
  if (fakeLoading) fakeLoading->SetActive(true);
}

// The crowd thins by two a level: 10 placed give 10, 8, 6, 4 and 3 on levels 0 to 4, then 1 from
// level 5 on. The outer min matters when fewer than three are placed: 2 placed on level 1 stay 2.
int Form_Home::CrowdFor(int level, int count) {
  if (level <= 0) return count;
  if (level >= 5) return 1;
  // Never fewer than three, never more than are placed.
  return std::min(std::max(count - 2 * level, 3), count);
}

void Form_Home::ShowGold(int gold) {
  if (txt_Gold) txt_Gold->text = std::to_string(gold);
}

void Form_Home::Show() {
  FormBase::Show();
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  GameSave& save = data->gameSave;
  // Btn_Play swaps in the dark variant only while this flag is false, so it is reset on arriving
  // home.
  root->isPlay_PopupChallenges = false;

  ShowGold(save.gold);
  // The saved level counts from zero: level 0 of nine games reads 1/9.
  if (txt_Day) txt_Day->text = std::to_string(save.level + 1) + "/" + std::to_string(root->listMiniGame.size());
  if (txt_Season) {
    txt_Season->gameObject()->SetActive(save.victoryAllCount > 0);
    txt_Season->text = "(Season " + std::to_string(save.victoryAllCount + 1) + ")";
  }
  AIPlayer_Show = CrowdFor(save.level, static_cast<int>(listAIPlayer.size()));
  if (root->soundManager) root->soundManager->Enable();

  if (PiggyBankControl* pile = piggyBankControl) {
    if (save.level == 0) {
      pile->DeleteData();
    } else {
      pile->load_and_init();
      // Counted after load_and_init, so that only the coins still lacking are asked for; 5 missing
      // pass 0.6 and 0.12 to SpawnMoney.
      const int missing = PiggyBankControl::CoinsFor(save.piggyBank) - pile->Money_Count();
      piggyBank_Case = missing;
      if (missing > 0) pile->SpawnMoney(static_cast<float>(missing) * 0.12f, 0.12f);
    }
  }
  if (txt_PiggyBank) txt_PiggyBank->text = std::to_string(save.piggyBank) + "$";

  // The season's skin offer, while its hair is still locked.
  const int offer = save.idOffer;
  // The range tests come first, so an offer id outside the hair list hides the button instead of
  // indexing past the list.
  const bool offerOpen = offer >= 0 && offer < static_cast<int>(save.listSkins_Hair.size()) &&
                         !save.listSkins_Hair[static_cast<std::size_t>(offer)].isUnlock;
  if (obj_BtnOffer) obj_BtnOffer->SetActive(offerOpen);
  if (offerOpen) {
    if (txt_Offer) txt_Offer->text = "Free reward \n season " + std::to_string(save.victoryAllCount);
    if (save.isShowOffer) {
      // The offer popup reads the flag while it opens.
      if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Offer();
      save.isShowOffer = false;
    }
  }
}

void Form_Home::Btn_Play() {
  shell::PlayClick();
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  // An empty catalogue has to stop here, since the clamp below would otherwise get an upper bound
  // of -1, under its lower one.
  if (!root || !data || root->listMiniGame.empty()) return;
  GameSave& save = data->gameSave;
  save.playTime += 1;
  save.playTime_Session += 1;
  data->SaveGame();
  const int days = static_cast<int>(root->listMiniGame.size());
  // A day past a shorter catalogue than the record knew plays the last day.
  const int day = std::clamp(save.level, 0, days - 1);
  const MiniGame today = root->listMiniGame[static_cast<std::size_t>(day)].scene;
  // The reported number runs on across seasons: with nine games, level 2 and a season count of 1
  // give 2 + 1 * 9 = 11.
  Services::Call(Services::Get().analytics.level_start, ToString(today), save.level + save.victoryAllCount * days);
  if (PiggyBankControl* pile = piggyBankControl)
    if (pile->isSpawning()) pile->StopSpawn();
  // A forced game replaces the day's own only for loading; the analytics call above has already
  // reported the scheduled one.
  root->formGamePlay = root->levelCheat != MiniGame::None ? root->levelCheat : today;
  root->levelMinigame = save.victoryAllCount;
  if (root->formGamePlay == MiniGame::Skorvane_ios && !root->isPlay_PopupChallenges && save.victoryAllCount % 2 == 0)
    root->formGamePlay = MiniGame::Skorvane_dark_ios;
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Loading2", 0);
}

void Form_Home::Btn_Skin() {
  shell::PlayClick();
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Skin();
}

void Form_Home::Btn_Minigame() {
  shell::PlayClick();
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Minigame();
}

void Form_Home::Btn_Settings() {
  shell::PlayClick();
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Settings();
}

void Form_Home::Btn_Offer() {
  shell::PlayClick();
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Offer();
}
