#pragma once
// An armed guard standing along the field in a fixed pose.
#include "core/root/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace red_light {

class Army : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  Ani_State ani = Ani_State::Idle_Army;
  Ani_State ani_Apply = Ani_State::None;

  void OnEnable() override;
};

}  // namespace red_light
