#pragma once
// A tap ripple: plays at double speed and goes after half a second, or at once when the
// match is already decided.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace tug_of_war {

class G8_DestroyEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;

  void Start() override;
};

}  // namespace tug_of_war
