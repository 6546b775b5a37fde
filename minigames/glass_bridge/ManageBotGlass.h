#pragma once
// One rival of the free mode: walks to its start point, then jumps row to row on its own
// rhythm, guessing on untouched rows and taking the safe pane on tried ones; after a fall it
// comes back to its own start some seconds later and goes again.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/core/Component.h"

class SoundObject;

namespace engine {
class Animator;
class Collider;
class Material;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Brenvik3 {

class ManageBotGlass : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> nextGlass;
  float ForceMulti = 1;
  float unitMoveSpeed = 100;
  float baseRate = 1;
  float jumpRate = 1;
  float delayJump = 0;
  engine::Ref<engine::Rigidbody> rigBody;
  engine::Vector3 vectorJump;
  engine::Vector3 startPost;
  float jumpForce = 5;
  bool canJump = false;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Transform> lastSave;
  engine::Ref<engine::Animator> BotAnimator;
  std::shared_ptr<engine::Material> testMat;
  bool isGoal = false;
  bool canFX = true;
  bool isDeath = false;
  bool isGameStart = false;
  bool canSound = true;
  engine::Prefab fxFail, fxBrokenGlass;
  float originSpeed = 100;
  engine::Ref<engine::Transform> rdM, bodyColliderScript_Head;
  engine::Ref<SoundObject> objSound;
  bool isGameOver = false;
  float jumpStartVelocityY = 6;
  float jumpDuration = 0.6f;
  bool jumping = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void OnGameStart();
  void SetupSoundOff();
  void SetupSoundOn();
  void OnPlayerGotGoal();
  void OnGameOver();
  void Jump();
  void CalculateVectorJump();
  void OnPlayerRivive();

  // Where the next jump lands (and the bookkeeping of reaching the goal).
  engine::Vector3 NextLandingPoint();

 private:
  void JumpRhythm();
  void ResetToStart();
  engine::Routine ReturnLater();
  void Effect(const engine::Prefab& fx, engine::Vector3 at, float seconds);
  engine::Routine jump_;
};

}  // namespace Brenvik3
