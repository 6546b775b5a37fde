/*
 * Holds the state and entry points of an enemy fighter that Move_GameManager sets up from outside.
 * The manager instantiates the prefab, hands over a weapon pair through SetWeapon, places the
 * object, then calls Init with a randomly drawn profile and adds the object to its roster. During
 * the fight it rewrites playerHunter. The attack-animation flag is private and goes through its
 * accessor pair, while the other fields are public.
 */
#pragma once
// A computer-driven fighter: walks the navigation mesh to a wander node or the player, looks
// for a fighter to chase, waits, then attacks whoever its wider search offers, and starts over.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "minigames/arena/Move_AI_Config.h"
#include "minigames/arena/Move_Ani_State.h"
#include "minigames/arena/Move_IHealth.h"

namespace arena {

class Move_EnemyController : public engine::Behaviour, public Move_IHealth {
 public:
  engine::Ref<engine::NavMeshAgent> thisAgent;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> transWeapon;
  engine::Prefab knife;
  engine::Ref<engine::GameObject> TargetImg;
  // The manager draws profiles with repetition, so several enemies may hold the same one; const
  // keeps a fighter from changing the tuning of the others.
  std::shared_ptr<const Move_AI_Config> AILevel;
  engine::Ref<engine::AudioSource> Die;
  engine::Ref<engine::Transform> txt_back;
  engine::Ref<engine::CharacterController> controller;
  // Cleared and redrawn by Move_GameManager::RefreshPlayerHunter about every five seconds, so a
  // routine that reads it across a wait may find it changed.
  bool playerHunter = false;
  bool _isMove = false;
  engine::Ref<engine::Transform> _target;
  bool _isDead = false;
  bool canAttack = false;
  engine::Prefab _weapon;
  engine::Ref<engine::Transform> _curWeapon;
  float range = 0.5f;
  engine::Ref<engine::Transform> victim;
  Move_Ani_State ani = Move_Ani_State::None;
  Move_Ani_State ani_Apply = Move_Ani_State::None;
  std::vector<engine::Ref<engine::GameObject>> lstVictimOther;

  bool isPlayingAttackAnim() const { return isPlayingAttackAnim_; }
  void SetIsPlayingAttackAnim(bool on) { isPlayingAttackAnim_ = on; }

  void SetWeapon(const engine::Prefab& weap, const engine::Prefab& weapThrow);
  void Init(std::shared_ptr<const Move_AI_Config> AI);
  void Reload();
  void ActivateWeapon(bool isEnable);
  void SetDied();
  void Kill() override;
  // Leaves the fighter unchanged; the interface has Kill for a deadly hit.
  void GetDam() override {}

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void CheckVictim();
  engine::Transform* FindVictim();
  bool checkAngle(engine::Transform* target) const;
  engine::Routine Ie_Hunting();
  engine::Routine Ie_WaitAttack();
  engine::Routine AttackRoutine();
  engine::Routine EnableWeapon();
  void SpawnBullet();
  void SpawnSplashBood(const engine::Vector3& pos);

 private:
  bool isMelee() const;
  void LookFlat(engine::Transform* t, const engine::Vector3& at);
  bool isPlayingAttackAnim_ = false;
};

}  // namespace arena
