/*
 * Moves the settings between the controls and the saved record. Show fills the controls silently,
 * and each handler writes its own value back. Volumes are saved at once, while vibration, day,
 * season and unlocked skins change only in memory until Close saves them. The cheat handlers check
 * CheatsAllowed themselves and do not rely on the panel being hidden.
 */
#include "meta/Popup_Settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "meta/CheatInput.h"

namespace {

void PlayClick() {
  GameManager* root = GameManager::ins;
  if (root && root->soundManager && root->soundManager->sound_Click) root->soundManager->sound_Click->PlaySound(0, -1);
}

}  // namespace

// True also proves that GameManager exists; Show and CheatHideUI use it without a further check.
bool Popup_Settings::CheatsAllowed() { return GameManager::ins && GameManager::ins->isBuildMarketing; }

void Popup_Settings::ShowVibration(bool on) {
  if (obj_Vibration_On) obj_Vibration_On->SetActive(on);
  if (obj_Vibration_Off) obj_Vibration_Off->SetActive(!on);
}

void Popup_Settings::Show() {
  PopupBase::Show();
  if (obj_Cheat) obj_Cheat->SetActive(CheatsAllowed());
  DataManager* data = DataManager::ins;
  if (!data) return;
  const GameSave& save = data->gameSave;
  // Without notifying: opening the popup must not run a single handler.
  if (slider_Music) slider_Music->SetValueWithoutNotify(static_cast<float>(save.volumeMusic));
  if (slider_Sound) slider_Sound->SetValueWithoutNotify(static_cast<float>(save.volumeSound));
  ShowVibration(save.isVibrate);

  if (!obj_Cheat || !CheatsAllowed()) return;
  GameManager* root = GameManager::ins;
  // The record counts finished seasons from 0 and the field shows seasons from 1.
  if (inputField_Season) inputField_Season->SetTextWithoutNotify(std::to_string(save.victoryAllCount + 1));
  if (dropdown_Level) {
    // Options are refilled at each showing and would pile up without this. They follow the
    // catalogue order, so the chosen index is the day itself.
    dropdown_Level->ClearOptions();
    std::vector<std::string> days;
    for (const Data_Minigame& entry : root->listMiniGame) days.push_back(ToString(entry.scene));
    dropdown_Level->AddOptions(days);
    dropdown_Level->SetValueWithoutNotify(save.level);
  }
  if (inputField_Money) inputField_Money->SetTextWithoutNotify(std::to_string(save.gold));
  if (toggle_AllSkins) toggle_AllSkins->SetIsOnWithoutNotify(root->isHideUI);
}

void Popup_Settings::Close(bool showUIForm) {
  PopupBase::Close(showUIForm);
  if (DataManager::ins) DataManager::ins->SaveGame();
}

void Popup_Settings::BtnReloadMusic() {
  DataManager* data = DataManager::ins;
  if (!data || !slider_Music) return;
  // The fraction is dropped: 37.9 is stored as 37. The record is updated before the music is told
  // to reload.
  data->gameSave.volumeMusic = static_cast<int>(slider_Music->value());
  data->SaveGame();
  if (GameManager::ins && GameManager::ins->soundManager) GameManager::ins->soundManager->ReloadMusic();
}

void Popup_Settings::BtnReloadSound() {
  DataManager* data = DataManager::ins;
  if (!data || !slider_Sound) return;
  // Sound effects read it each time they play.
  data->gameSave.volumeSound = static_cast<int>(slider_Sound->value());
  data->SaveGame();
}

void Popup_Settings::BtnVibration() {
  PlayClick();
  DataManager* data = DataManager::ins;
  if (!data) return;
  data->gameSave.isVibrate = !data->gameSave.isVibrate;
  ShowVibration(data->gameSave.isVibrate);
}

void Popup_Settings::BtnClose() {
  PlayClick();
  Close(true);
}

void Popup_Settings::CheatLevel() {
  if (!CheatsAllowed() || !DataManager::ins || !dropdown_Level) return;
  DataManager::ins->gameSave.level = dropdown_Level->value();
}

void Popup_Settings::CheatSeason() {
  if (!CheatsAllowed() || !DataManager::ins || !inputField_Season) return;
  std::optional<int> n = CheatInput::WholeNumber(inputField_Season->text());
  // Text that gives no whole number leaves the season and the piggy bank alone.
  if (!n) return;
  GameSave& save = DataManager::ins->gameSave;
  // Typing 3 stores 2, and anything below 1 stores 0. Testing before subtracting also keeps the
  // smallest int from overflowing.
  const int season = CheatInput::ClampSeasonCount(*n < 1 ? 0 : *n - 1);
  // Another season's piggy bank starts empty.
  if (season != save.victoryAllCount) save.piggyBank = 0;
  save.victoryAllCount = season;
}

void Popup_Settings::CheatMoney() {
  if (!CheatsAllowed() || !DataManager::ins || !inputField_Money) return;
  std::optional<int> n = CheatInput::WholeNumber(inputField_Money->text());
  if (!n) return;
  // Negative input becomes 0 and 250000 becomes 99999, so this cheat can never take coins away.
  const int amount = std::clamp(*n, 0, kMaxCheatMoney);
  DataManager::ins->ChangeGold(amount, "Cheat", false);
}

void Popup_Settings::CheatUnlockAllSkins() {
  if (!CheatsAllowed() || !DataManager::ins) return;
  if (!toggle_AllSkins || !toggle_AllSkins->enabled()) return;
  GameSave& save = DataManager::ins->gameSave;
  // The loop goes over pointers so that the saved lists themselves change, not copies.
  for (auto* list : {&save.listSkins_Hair, &save.listSkins_Body})
    for (Skin_Save& skin : *list) skin.isUnlock = true;
}

void Popup_Settings::CheatHideUI() {
  if (!CheatsAllowed()) return;
  GameManager* root = GameManager::ins;
  root->isHideUI = !root->isHideUI;
  // Set silently, or the change would call the handler again and flip the value back.
  if (toggle_AllSkins) toggle_AllSkins->SetIsOnWithoutNotify(root->isHideUI);
}
