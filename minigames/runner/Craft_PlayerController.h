#pragma once
// The player's runner: runs along the drag while the finger is held, falls under doubled
// gravity, is thrown up and carried forward by pads, shoved by pushers, keeps the last
// checkpoint, dies on kill volumes and wins at the finish.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "minigames/runner/Craft_Ani_State.h"
#include "minigames/runner/Craft_IHealth.h"
#include "minigames/runner/Craft_IPush.h"

namespace runner {

class Craft_PlayerController : public engine::Behaviour, public Craft_IPush, public Craft_IHealth {
 public:
  static inline engine::Ref<Craft_PlayerController> Ins;

  engine::Ref<engine::Transform> transHead;
  engine::Ref<engine::Transform> groundCheck;
  int groundMask = 0;
  bool isInGround = false;
  engine::Vector3 velocity;
  engine::Ref<engine::AudioSource> au_StepFoot;
  engine::Ref<engine::AudioSource> au_Shoot;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> TargetObj;
  int Hp = 1;
  float speed = 8;
  bool isCanMove = true;
  float gravity = -9.8f;
  engine::Vector3 moveDirection;
  bool _isDead = false;
  bool _isJump = false;
  engine::Vector3 impact;
  engine::Vector3 checkPoint;
  Craft_Ani_State ani = Craft_Ani_State::None;
  Craft_Ani_State ani_Apply = Craft_Ani_State::None;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SetDied(bool revive);
  void TakeDame() override;
  void AddImpact(engine::Vector3 dir, float force) override;
  void Jump();
  void Game_Revive();
  void ReloadAnimation();

 private:
  void Motion(const engine::Vector3& delta);
};

// A push as both games' runners take it: made unit length, never downwards, a third of the
// force.
engine::Vector3 PushOf(engine::Vector3 dir, float force);

}  // namespace runner
