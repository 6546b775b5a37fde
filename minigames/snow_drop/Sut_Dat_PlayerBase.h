#pragma once
// The player's character body: what it plays, its sounds, its steering transform, its body
// and its death flag.
#include <string>
#include <vector>

#include "core/root/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class SoundObject;

namespace sut_dat {

class Sut_Dat_PlayerBase : public engine::Behaviour {
 public:
  int idChar = 0, idMaterial = 0;
  engine::Color color{1, 1, 1, 1};
  std::string namePlayer;
  int stt = 0, idSkin = 0, top = 0, idPose = 0;
  std::vector<int> list_IDPose;
  bool isDie = false;
  // Set at the win: from then on nothing kills the player.
  bool isWin = false;
  Ani_State ani = Ani_State::None, ani_Apply = Ani_State::None;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::CapsuleCollider> myCollider;
  engine::Ref<engine::GameObject> effectBlood;
  engine::Ref<SoundObject> audio_Run, audio_Fall, audio_HitBySnowBall;
  engine::Ref<engine::Collider> dieCollider;
  engine::Ref<engine::Ragdoll> m_Ragdoll;
  engine::Ref<engine::Transform> bodyColliderScript_Head;

  void Play(const char* state);
  void Dead() {}
  void Dead_Ragdoll();
};

}  // namespace sut_dat
