#pragma once
// The player's figure on the home screen: it idles, dances in the skin view and wears what
// the record says.
#include <vector>

#include "core/root/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "meta/PlayerSkinManager.h"

class MyPlayer_Home : public engine::Behaviour {
 public:
  int idChar = 0;
  int idMaterial = 0;
  engine::Color color;
  int idPose = 0;
  std::vector<int> list_IDPose;
  Ani_State ani = Ani_State::Idle;  // requested
  Ani_State ani_Apply = Ani_State::None;  // last applied
  engine::Ref<engine::Animator> animator;
  engine::Ref<PlayerSkinManager> playerSkinManager;

  void Start() override;
  void ReloadAnimation();
};
