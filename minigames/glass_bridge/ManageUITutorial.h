#pragma once
// The first-play tutorial's hooks into the play: the start button goes at the first touch, and
// while the tutorial runs a fall is undone for free 3.5 s later.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Brenvik3 {

class ManageUITutorial : public engine::Behaviour {
 public:
  static constexpr float kFreeReturn = 3.5f;
  engine::Ref<engine::GameObject> btStart;

  void Start() override;
  void OnStartGame();
  void OnPlayerFall();
  void Revive();
  void OnPlayerGotGoal();

 private:
  engine::Routine FreeReturn();
};

}  // namespace Brenvik3
