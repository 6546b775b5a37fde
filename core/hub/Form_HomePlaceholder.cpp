/*
 * Starts the current day's mini-game from the home form. Show clears the challenges flag and
 * enables the sound manager. Btn_Play counts and saves the play, picks the game from listMiniGame
 * by the saved level, and writes the choice into GameManager before it asks the hub for
 * Form_Loading2.
 */
#include "core/hub/Form_HomePlaceholder.h"

#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "core/hub/SceneManager.h"
#include "core/root/Services.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"

void Form_HomePlaceholder::Show() {
  FormBase::Show();
  if (GameManager* root = GameManager::ins) {
    root->isPlay_PopupChallenges = false;
    if (root->soundManager) root->soundManager->Enable();
  }
}

void Form_HomePlaceholder::Btn_Play() {
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (root && root->soundManager && root->soundManager->sound_Click) root->soundManager->sound_Click->PlaySound(0, -1);
  // Leaves before the counters change, so a press that cannot start a game is not counted. It also
  // guarantees days >= 1 for the index below.
  if (!root || !data || root->listMiniGame.empty()) return;
  GameSave& save = data->gameSave;
  save.playTime += 1;
  save.playTime_Session += 1;
  data->SaveGame();
  const int days = static_cast<int>(root->listMiniGame.size());
  // A day index past the catalogue (a shorter catalogue than the record knew) plays the last day.
  const int day = save.level < 0 ? 0 : (save.level >= days ? days - 1 : save.level);
  const MiniGame today = root->listMiniGame[static_cast<std::size_t>(day)].scene;
  // The number runs on across full rounds of the list: with 7 days, level 2 and victoryAllCount 3
  // it is 2 + 3 * 7 = 23. The day's own game is reported even when levelCheat replaces it.
  Services::Call(Services::Get().analytics.level_start, ToString(today), save.level + save.victoryAllCount * days);
  root->formGamePlay = root->levelCheat != MiniGame::None ? root->levelCheat : today;
  root->levelMinigame = save.victoryAllCount;
  // Tests the final choice, so a Skorvane_ios set by levelCheat is swapped too. The dark scene
  // comes at even counts, 0 included.
  if (root->formGamePlay == MiniGame::Skorvane_ios && !root->isPlay_PopupChallenges && save.victoryAllCount % 2 == 0)
    root->formGamePlay = MiniGame::Skorvane_dark_ios;
  if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Loading2", 0);
}
