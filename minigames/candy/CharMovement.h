#pragma once
// The lobby's walker: walks forward while the screen is held, turned by the drag direction.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Rigidbody;
}

namespace candy {

class CharMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::Rigidbody> rigid;
  float timeMove = 0;
  bool isWalking = false;
  engine::Vector3 moveDirection;
  float moveSpeed = 150;

  void Start() override;
  void Update() override;
};

}  // namespace candy
