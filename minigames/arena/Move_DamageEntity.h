#pragma once
// A thrown weapon: flies flat and spinning from its thrower towards where the target stood at
// the throw, kills the first fighter it meets and goes, whatever it touches.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace arena {

class Move_DamageEntity : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Origin;
  bool playerWeapon = false;
  bool enemyWeapon = false;
  float lifeTime = 2.5f;
  float speed = 14;
  int speedRotate = 900;
  engine::Ref<engine::AudioSource> Au;
  engine::Vector3 _dir;
  bool _isMove = false;

  void OnMove(engine::Transform* attacker, engine::Transform* targeter);
  engine::Routine autoDestroy();

  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The launch direction: ground offset over the sum of its absolute parts; along the
  // thrower's facing when the target stands on the thrower's own ground position.
  static engine::Vector3 LaunchDirection(const engine::Vector3& from, const engine::Vector3& to,
                                         const engine::Vector3& facing);
};

}  // namespace arena
