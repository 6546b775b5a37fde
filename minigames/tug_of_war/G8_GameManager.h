/*
 * Holds the match state that other objects read through Ins: the input controllers run between
 * isStartGame and isEndGame, and the blade waits for isWin or isLose. StarGame opens the match,
 * and Countdown settles it if nothing has done so by the time it runs out.
 */
#pragma once
// The match's set-up: team size and level tuning, the start panel with its tutorial pages,
// the 30-second countdown, the push labels and the screen effects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class SoundObject;

namespace Brenvik3 {
class Dudur_Grumbo_manager;
}

namespace tug_of_war {

class G8_InputController;
class G8_InputController_GP2;
class G8_MatchManager;

class G8_GameManager : public engine::Behaviour {
 public:
  // Set in Awake and emptied in OnDestroy, so a reader has to check it.
  static engine::Ref<G8_GameManager> Ins;

  engine::Ref<SoundObject> soundController;
  engine::Ref<SoundObject> countDownSound;
  std::vector<engine::Ref<Brenvik3::Dudur_Grumbo_manager>> listGrumbo;
  engine::Ref<engine::GameObject> effectRedLightBlur;
  engine::Ref<engine::GameObject> effectRedLight;
  engine::Ref<engine::GameObject> effectGreenLight;
  engine::Ref<engine::GameObject> startPanel;
  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::GameObject> backBtn;
  engine::Ref<engine::GameObject> tut1;
  engine::Ref<engine::GameObject> tut2;
  engine::Ref<engine::GameObject> tut3;
  int currentPage = 1;
  engine::Ref<engine::GameObject> gamePlayPanel;
  engine::Ref<engine::GameObject> gamePlayPanel_GP2;
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> losePanel;
  engine::Ref<engine::ui::Text> timerTxt;
  engine::Ref<engine::ui::Text> timerTxt_GP2;
  // Reused labels: an inactive one is free, an active one is waiting for ResetPushText to hide it.
  std::vector<engine::Ref<engine::GameObject>> pushTxts;
  // Picks the input controller StarGame looks up and the tuning ControlLevel writes;
  // ControlNumberPlayer sets it to true.
  bool isGameplay1 = false;
  bool isWin = false;
  bool isLose = false;
  bool isStartGame = false;
  bool isEndGame = false;
  // Seconds left; it reaches -1 when time is up and goes on down after a win.
  int timeCountdown = 0;
  engine::Ref<G8_MatchManager> matchManager;
  engine::Ref<G8_InputController> inputController;
  engine::Ref<G8_InputController_GP2> inputController_GP2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ControlNumberPlayer();
  void StarGame();
  void ControlLevel();
  engine::Routine Countdown();
  void RestarGame();
  void CheckPushText();
  engine::Routine ResetPushText(engine::Ref<engine::GameObject> pushTxt);
  void BlinkRedEffect();
  void TurnOffRedEffect();
  void NextBtn();
  void BackBtn();

  // "00:30", "00:09": the countdown's text.
  static std::string TimeText(int seconds);
  // The difficulty index of this play; 0 without the root.
  static int Level();
};

}  // namespace tug_of_war
