#pragma once
// One runner of the race: turns the state the race asks for into animator parameters, poses
// and its running sound, dies as a ragdoll when shot unless a dummy on its back takes the
// shot, picks up dummies and hides in weeds.
#include <vector>

#include "core/root/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class PlayerSkinManager;
class SoundObject;

namespace red_light {

class MyPlayer;
class AIPlayer;

class PlayerBase : public engine::Behaviour {
 public:
  int idChar = 0;
  int idPose = 0;
  std::vector<int> list_IDPose;
  bool isWillBeKill = false;
  bool isWin = false;
  Ani_State ani = Ani_State::None;
  Ani_State ani_Apply = Ani_State::None;
  engine::Ref<engine::GameObject> obj_Dummy;
  int amountWeed = 0;
  engine::Vector3 moveDirection;
  float timeMove = 0;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::Collider> myCollider;
  engine::Ref<engine::GameObject> effectBlood;
  engine::Ref<SoundObject> audio_Die;
  engine::Ref<SoundObject> audio_Run;
  engine::Ref<engine::Ragdoll> m_Ragdoll;
  engine::Ref<PlayerSkinManager> playerSkinManager;
  engine::Ref<engine::Transform> bodyColliderScript_Head;
  engine::Ref<engine::Transform> tran_Spine1;
  engine::Ref<red_light::MyPlayer> myPlayer;
  engine::Ref<red_light::AIPlayer> AIPlayer;

  void Awake() override;
  void Start() override;

  void ReloadAnimation();
  void Dead();
  void Dead_Ragdoll();
  bool isDead() const { return ani == Ani_State::Dead; }
  // The racer's place along the field, in its parent's space.
  float localZ() const;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  static int LayerCharacter();
  static int LayerCharacterNoPlay();

 protected:
  void SetLayer(int layer);
  void Vibrate();
};

}  // namespace red_light
