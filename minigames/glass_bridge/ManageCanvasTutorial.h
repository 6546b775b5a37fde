#pragma once
// The free mode's first-play tutorial: drag the joystick, press jump, use both, then a ready
// prompt; its end marks the tutorial as done and brings the main interface and the bots.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "minigames/glass_bridge/BrenvikEvent.h"

namespace engine::ui {
class Button;
}

namespace Brenvik3 {

class ManageCanvasTutorial : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tutJoystick, tutBtJump, tutAUR, tutUseBoth, tutSwitchControl, tutSwipeToJump;
  bool isStartTutorial = false;
  engine::Ref<engine::ui::Button> btJump, btOK, btSwitchControl;
  engine::Ref<engine::GameObject> MainCanvas, bots;

  void Start() override;
  void HideTutAUR();
  void ActiveTutSwitchControl();

 private:
  void StepA();
  void StepB();
  void StepC();
  void StepD();
  engine::Routine AfterA();
  engine::Routine AfterB();
  engine::Routine AfterD();
  BrenvikEvent<>::Id stepA_ = 0, stepD_ = 0;
  bool stepBWired_ = false, stepCWired_ = false;
};

}  // namespace Brenvik3
