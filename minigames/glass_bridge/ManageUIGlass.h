#pragma once
// The glass bridge's in-game interface: the start, the play clock with its last-ten-seconds
// alarm, the hint button and its pulse, and the hand-over to the shell's revive and end
// popups when the player falls, wins or runs out of time.
#include <string>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "minigames/glass_bridge/Singleton.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace Brenvik3 {

enum class PanelType { REVIVE = 0, WIN = 1, LOST = 2 };

class ManageUIGlass : public Singleton<ManageUIGlass> {
 public:
  float countdownToStart = 3;
  float globalCountDown = 40;
  engine::Ref<engine::ui::Text> tmp_textCountdown;
  engine::Ref<engine::ui::Text> tmp_textCountDownRevive;
  engine::Ref<engine::ui::Text> tmpMessStart;
  engine::Ref<engine::Transform> panelWin, panelRevive, panelLost;
  engine::Ref<engine::ui::Button> btReviveByCoin;
  engine::Ref<engine::ui::Button> btReviveByAds, btContinueFromWin, btContinueFromLost, btNoThank;
  engine::Ref<engine::ui::Button> btHint;
  bool canCd = false;
  bool canGlobalCD = false;
  float delayEach = 1;
  float addForWin = 1.5f;
  float originGlobalCountDown = 0;
  float cdReviveClaim = 5;
  bool canCdRiviveClaim = false;
  float originCdReviveClaim = 5;
  engine::Ref<engine::GameObject> btStart;
  engine::Ref<engine::GameObject> panelTutNewPlayMode;
  engine::TweenPtr hintTween;
  engine::Ref<engine::ui::Image> fxHint;
  float delayCountdown = 0.5f;
  engine::Ref<engine::GameObject> tmpMessBeforeHint;
  bool canAlertCD = true;

  void OnCreate() override {}
  void Start() override;
  void Update() override;

  void On1stTouch();
  void StartGame();
  void OnPlayerFall();
  void OnGoal();
  void OnLost();
  void Revive();
  void UiReshowOnPlayerReviveComplete();
  void ActiveFocusButtonHint();
  void OnClickReviveByAds();
  void OnClickContinueFromLost();
  void OnClickContinueFromWin();
  void OnClickReviveByCoin();
  void CountDownToStart();
  void CountDownReviveClaim();
  engine::Routine ActivePanel(PanelType pn);

  // "{0:00}:{1:00}" of whole minutes and seconds.
  static std::string ClockText(float seconds);

 private:
  void SetHudAlpha(float a);
  void SetHintAlpha(float a);
  engine::ui::CanvasGroup* Group() const;
};

}  // namespace Brenvik3
