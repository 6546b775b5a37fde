#pragma once
// A puller's feet: once the platform is no longer under them it falls, leaves the match and
// dies on the floor of the gap.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace tug_of_war {

class G8_PlayerController;

class G8_DieCheck : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> groundCheck;
  int groundMask = 0;
  bool isGrounded = true;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::GameObject> dieCol;
  engine::Ref<engine::GameObject> effectBlood;
  engine::Ref<G8_PlayerController> anim;

  static constexpr float kProbeRadius = 0.65f;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace tug_of_war
