#pragma once
// The play of a mini-game that is not built yet: a clock on game time and a player who can
// die, be revived and give up, reaching the shell the way every mini-game does.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class MiniGamePlaceholder : public engine::Behaviour {
 public:
  bool canRevive = true;  // the tug of war has no revive
  float playTime = 0;     // game seconds played
  int revives = 0;
  bool isDead = false;
  engine::Ref<engine::ui::Text> txt_Clock;
  engine::Ref<engine::ui::Text> txt_Status;
  engine::Ref<engine::Animator> anim;

  void Update() override;
  void Btn_Die();
  void Revive();
  void GiveUp();

 private:
  void Pose(const char* state);
};
