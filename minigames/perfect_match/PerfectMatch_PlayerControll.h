/*
 * Declares the player's behaviour: references filled in by the scene builder, tuning values, and
 * the state that FixedUpdate leaves for the collision callbacks. The references are tested before
 * use, so a player may lack some of them.
 */
#pragma once
// Moves the player's body by the stick on every physics step and shoves the bots it runs into.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "minigames/perfect_match/PerfectMatch_Joystick.h"

class SoundObject;

namespace engine {
class Animator;
class ConfigurableJoint;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace perfect_match {

class PerfectMatch_PlayerControll : public engine::Behaviour {
 public:
  static constexpr int kBotLayer = 24;
  static engine::Ref<PerfectMatch_PlayerControll> ins;

  engine::Ref<engine::Rigidbody> dauNhanVat;
  engine::Ref<SoundObject> soundPush;
  engine::Ref<SoundObject> soundPlayer;
  engine::Prefab explodeEffect;
  engine::Ref<engine::Animator> playerAnimator;
  // Start replaces this default with the level manager's speed when that manager exists.
  float moveSpeed = 6;
  engine::Ref<PerfectMatch_Joystick> joystick;
  // The last direction moved, kept while the stick rests so that the player goes on facing that
  // way.
  engine::Vector3 huongQuayMat;
  engine::Ref<engine::ConfigurableJoint> hipJoint;
  engine::Ref<engine::Transform> hipTransform;
  // Result of the last FixedUpdate that got past the end-of-match check; it decides who gives way
  // in a collision.
  bool isRunning = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;

 private:
  void Shove(engine::Transform* other);
};

}  // namespace perfect_match
