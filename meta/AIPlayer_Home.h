#pragma once
// A posing figure of the home crowd.
#include "core/root/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "meta/PlayerSkinManager.h"

class AIPlayer_Home : public engine::Behaviour {
 public:
  int idChar = 1;
  int idPose = 0;  // the pose it holds
  int idMaterial = 0;
  engine::Color color;
  Ani_State ani = Ani_State::None;  // None: the animator's own default
  Ani_State ani_Apply = Ani_State::None;
  engine::Ref<engine::Animator> animator;
  engine::Ref<PlayerSkinManager> playerSkinManager;

  void Awake() override;
  void ReloadAnimation();
};
