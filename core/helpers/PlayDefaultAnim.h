#pragma once
// Puts an animator into a named state whenever its object is enabled.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class PlayDefaultAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  std::string animDefault;  // a state name

  void OnEnable() override;
};
