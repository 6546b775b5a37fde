#pragma once
// The player's fighter: runs along the drag while a finger is held, and on release attacks
// the first enemy within reach (a throw, or a melee hitbox swung for a while). Dies on a
// "DieBox" volume or a thrown enemy weapon and hands over to the revive popup.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "minigames/arena/Move_Ani_State.h"
#include "minigames/arena/Move_IHealth.h"

namespace arena {

class Move_PlayerController : public engine::Behaviour, public Move_IHealth {
 public:
  static inline engine::Ref<Move_PlayerController> Ins;
  engine::Ref<engine::AudioSource> Die;
  engine::Ref<engine::AudioSource> Run;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> transWeapon;
  engine::Prefab knife;
  engine::Ref<engine::Transform> Cycle;
  float range = 4.5f;
  int Hp = 1;
  float speed = 6;
  bool isCanMove = true;
  engine::Routine AttackCoroutine;
  engine::Ref<engine::Transform> txt_front;
  engine::Vector3 moveDirection;
  engine::Ref<engine::Transform> victim;
  bool _isDead = false;
  engine::Prefab _weapon;
  engine::Ref<engine::Transform> _curWeapon;
  float weaponScale = 1;
  Move_Ani_State ani = Move_Ani_State::None;
  Move_Ani_State ani_Apply = Move_Ani_State::None;

  bool isPlayingAttackAnim() const { return isPlayingAttackAnim_; }
  void SetIsPlayingAttackAnim(bool on) { isPlayingAttackAnim_ = on; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SetWeapon(const engine::Prefab& weap, const engine::Prefab& weapThrow, float scale, float speedScale);
  void ActivateWeapon(bool isEnable);
  void SetDied();
  void Kill() override;
  void GetDam() override {}
  void Revive();
  void ReloadAnimation();
  void SpawnBullet(engine::Transform* target);
  void SpawnSplashBood(const engine::Vector3& pos);
  void SpawnFollower(engine::GameObject*, const void*) {}
  engine::Routine AttackRoutine();
  engine::Routine EnableWeapon();
  engine::Routine ie_Die();

 private:
  bool isMelee() const;
  void GroundHeight();
  bool isPlayingAttackAnim_ = false;
};

}  // namespace arena
