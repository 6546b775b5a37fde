#pragma once
// A figure hanging on the cut rope: once the blade is down it lets go, falls with a scream
// and dies on the floor of the gap.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class SoundObject;

namespace tug_of_war {

class G8_Guillotine;
class G8_PlayerController;

class G8_CharacterFall : public engine::Behaviour {
 public:
  bool canScream = false;
  engine::Ref<SoundObject> soundController;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::GameObject> dieCol;
  engine::Ref<engine::GameObject> effectBlood;
  engine::Ref<G8_PlayerController> anim;
  engine::Ref<G8_Guillotine> guillotine;
  bool canFall = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace tug_of_war
