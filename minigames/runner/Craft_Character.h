#pragma once
// A bot runner: runs straight at its own speed, looks ahead and turns away from kill volumes,
// straightens up when it has drifted to a side, jumps high from pads, is shoved by pushers and
// dies on kill volumes or at the time-up.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "minigames/runner/Craft_Ani_State.h"
#include "minigames/runner/Craft_IPush.h"

namespace runner {

class Craft_Character : public engine::Behaviour, public Craft_IPush {
 public:
  // Runners stand on this layer; the look-ahead ignores it.
  static constexpr int kRunnerLayer = 8;

  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::Transform> groundCheck;
  int groundMask = 0;
  engine::Ref<engine::AudioSource> au_Die, au_Fall, au_StepFoot, au_Shoot;
  bool isInGround = false;
  float speed = 0;
  bool isCanMove = true;
  bool _isDead = false;
  bool _isJump = false;
  float gravity = -9.8f;
  float jumpHeight = 1;
  engine::Vector3 velocity;
  engine::Ref<engine::Animator> anim;
  engine::RaycastHit hit;
  engine::Vector3 _direction;
  engine::Vector3 impact;
  bool isWin = false;
  Craft_Ani_State ani = Craft_Ani_State::None;
  Craft_Ani_State ani_Apply = Craft_Ani_State::None;
  bool isFalled = false;
  float moveLeft = 0;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SetDied();
  void Jump();
  void CheckFoward();
  void AddImpact(engine::Vector3 dir, float force) override;
  void ReloadAnimation();
  engine::Routine ie_turnoff();
};

}  // namespace runner
