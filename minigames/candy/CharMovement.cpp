/*
 * Reads the held button each frame: while it is down the body gets a forward velocity, the model
 * is turned to the shared drag direction and the walk animation runs; otherwise the animation flag
 * is cleared.
 */
#include "minigames/candy/CharMovement.h"

#include "core/helpers/TouchRotateSingle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace candy {

void CharMovement::Start() {
  animator = GetComponentInChildren<engine::Animator>();
  isWalking = false;
}

void CharMovement::Update() {
  if (!engine::Input::GetMouseButton(0)) {
    if (animator) animator->SetBool("isWalking", false);
    return;
  }
  timeMove += engine::Time::fixedDeltaTime();
  if (rigid) rigid->SetVelocity(transform()->forward() * engine::Time::deltaTime() * moveSpeed);
  // A zero vector gives LookRotation no direction to face.
  if (tran_Rotate && TouchRotateSingle::eulerRotation != engine::Vector3::zero)
    tran_Rotate->SetLocalRotation(engine::Quaternion::LookRotation(TouchRotateSingle::eulerRotation));
  if (animator) animator->SetBool("isWalking", true);
}

}  // namespace candy
