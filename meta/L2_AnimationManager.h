#pragma once
// Sets up one character of the transit backdrop: a walker of the crowd or a bystander,
// dressed at random.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class PlayerSkinManager;

class L2_AnimationManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  bool isMinion = false;  // walks with the crowd rather than standing by
  engine::Ref<::PlayerSkinManager> PlayerSkinManager;

  // Must run before the appearance component's own creation, so that it dresses at random.
  void Awake() override;
};
