#pragma once
// The settings popup of the home form: music and sound volumes and vibration, kept in the
// saved record. In marketing builds it also shows the cheat panel used to set up store
// captures: day and season, added coins, every skin unlocked and the game-play interface
// hidden. Outside a marketing build no cheat does anything.
#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class Popup_Settings : public PopupBase {
 public:
  engine::Ref<engine::GameObject> obj_Vibration_On;
  engine::Ref<engine::GameObject> obj_Vibration_Off;
  engine::Ref<engine::ui::Slider> slider_Music;  // 0 to 100
  engine::Ref<engine::ui::Slider> slider_Sound;  // 0 to 100
  engine::Ref<engine::GameObject> obj_Cheat;     // the cheat panel; may be absent
  engine::Ref<engine::ui::InputField> inputField_Season;  // season number, counted from 1
  engine::Ref<engine::ui::Dropdown> dropdown_Level;       // day of the season
  engine::Ref<engine::ui::InputField> inputField_Money;   // coins to add
  engine::Ref<engine::ui::Toggle> toggle_AllSkins;        // shows and switches the hidden interface

  // Sets every control from the record without running its handler.
  void Show() override;
  // Saves the record as it closes, whichever way it is closed.
  void Close(bool showUIForm) override;

  void BtnReloadMusic();
  void BtnReloadSound();
  void BtnVibration();
  void BtnClose();

  void CheatLevel();
  void CheatSeason();
  void CheatMoney();
  void CheatUnlockAllSkins();
  void CheatHideUI();

  // The most coins one use of the coin cheat adds.
  static constexpr int kMaxCheatMoney = 99999;

 private:
  void ShowVibration(bool on);
  static bool CheatsAllowed();
};
