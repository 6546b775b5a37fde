/*
 * Declares a player whose jump routine, trigger handler and revive share their state through
 * nextGlass, jumping and canFX.
 */
#pragma once
// A lean choice-mode player: jumps to the pane asked for, breaks and falls, reaches the goal.
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "minigames/glass_bridge/Singleton.h"

class SoundObject;

namespace engine {
class Animator;
class Collider;
struct Collision;
}  // namespace engine

namespace Brenvik3 {

class PlayerGlassNewMod : public Singleton<PlayerGlassNewMod> {
 public:
  // The row or goal the next jump aims at, not the pane stood on; null makes a jump request do
  // nothing.
  engine::Ref<engine::GameObject> nextGlass;
  engine::Ref<engine::Transform> startPost;
  engine::Ref<engine::Animator> _animator;
  bool canJump = true;
  // True while a pane may break under the player; cleared by a fall and set again by Revive.
  bool canFX = true;
  bool canSound = true;
  engine::Prefab fxBrokenGlass;
  float jumpStartVelocityY = 6;
  float jumpDuration = 0.6f;
  // Lowering this during a jump ends it on the next frame, at the target.
  bool jumping = false;
  engine::Ref<SoundObject> sound;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void JumpToNextGlass(int num);
  void ActiveHint();
  void Revive();
  void OnPlayerGotGoal();

 private:
  engine::Routine JumpToDirect(engine::Vector3 target);
  bool isGoal_ = false;
};

}  // namespace Brenvik3
