#pragma once
// The doll head of the ending and the plush monster beside it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace candy {

class tackkeo_tamsa_head : public engine::Behaviour {
 public:
  static inline engine::Ref<tackkeo_tamsa_head> Ins;
  engine::Ref<engine::Animator> animGrumbo;
  engine::Ref<engine::Animator> anim;

  // The monster's strike: one state, played as "Attack" by the controller and here alike.
  static constexpr const char* kAttack = "Attack";

  void Awake() override;
  void OnDestroy() override;
  void ShowTamza();
  void ShowGrumbo();
  void GrumboAttack();
  engine::Routine ie_attack();
};

}  // namespace candy
