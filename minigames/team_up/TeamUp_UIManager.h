#pragma once
// The circles game's clocks, labels and banner, and the wave sequence they drive.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace team_up {

class TeamUp_DynamicJoystick;

class TeamUp_UIManager : public engine::Behaviour {
 public:
  static constexpr float kWaveSeconds = 15;
  static constexpr float kCountdownSeconds = 4;

  engine::Ref<TeamUp_DynamicJoystick> realJoystick;
  engine::Ref<engine::GameObject> fakeJoystick;
  static inline engine::Ref<TeamUp_UIManager> instance;
  engine::Ref<engine::Animator> popupAnimator;
  engine::Ref<engine::Animator> dongHoAnimator;
  float runTime = 0;
  float tt = kWaveSeconds;
  engine::Ref<engine::ui::Text> clockText;
  engine::Ref<engine::ui::Text> teamCountText;
  bool startGame = false;
  engine::Ref<engine::ui::Text> waveText;
  engine::Ref<engine::GameObject> panelDemNguoc;
  engine::Ref<engine::ui::Text> demNguoc;
  float giayDemNguoc = kCountdownSeconds;
  engine::Ref<engine::ui::Text> textResult;
  bool end = false;
  bool batDauDemNguoc = false;
  bool daCheck = false;

  void Awake() override { instance = this; }
  void Update() override;

  engine::Routine WaitToStartGame();
  // Started by the end of a wave here, or by a revive on the game manager.
  static engine::Routine StartNextWave();
  engine::Routine WaitToEnd();
  void WaitToCheck();

 private:
  bool blinking_ = false;
};

}  // namespace team_up
