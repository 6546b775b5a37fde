#pragma once
// The form of every mini-game scene. Showing it silences the menu music; it also carries the
// red-light race's countdown and flags, which the revive popup needs.
#include "core/hub/FormBase.h"
#include "core/hub/IRedLightGreenLight.h"
#include "core/root/GameEnums.h"
#include "engine/ui/Text.h"

class SoundObject;

class Form_GamePlay : public FormBase {
 public:
  MiniGame miniGame = MiniGame::None;
  bool isNoChangeLoading = false;  // may run without the root (a test scene)
  bool isStartGame = false;
  bool isEndGame = false;
  int top = 0;             // the player's finishing place in the race
  int timeCountdown = 0;   // seconds left in the race
  engine::Ref<engine::ui::Text> txt_Time;
  engine::Ref<SoundObject> soundLast10Serconds;
  // The race controller, empty in other mini-games.
  engine::Ref<IRedLightGreenLight> redLightGreenLight;

  void Awake() override;
  void Show() override;
};
