#pragma once
// Turns the end of a match into the shell's popups: the end-of-game popup for a standing
// player, the revive offer for a fallen one.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace perfect_match {

class PerfectMatch_UIManager : public engine::Behaviour {
 public:
  static engine::Ref<PerfectMatch_UIManager> ins;
  // The match waits for the player's first move.
  bool demNguocBatDauGame = true;
  bool UI_endgame = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  engine::Routine CheckEndGame();
  // The camera stops following the player, the stick goes.
  static void DetachCamera();
  static void HideJoystick();
};

}  // namespace perfect_match
