/*
 * Keeps a pointer on the line from the player to an enemy. Init stores both transforms, copies the
 * material's colour to the two sprites and switches following on; Update then moves the pointer,
 * or destroys it once the enemy is dead or gone.
 */
#include "minigames/arena/Move_TargetFollower.h"

#include "engine/core/World.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_PlayerController.h"

namespace arena {

void Move_TargetFollower::Init(Move_EnemyController* target, const engine::Material* mat) {
  _e = target;
  _target = target ? target->transform() : nullptr;
  _player = Move_PlayerController::Ins ? Move_PlayerController::Ins->transform() : nullptr;
  if (mat) {
    if (mat1) mat1->color = mat->color;
    if (mat2) mat2->color = mat->color;
  }
  isFollowing = true;
}

void Move_TargetFollower::Update() {
  if (!isFollowing) return;
  if (!_e || _e->_isDead || !_target) {
    engine::Destroy(gameObject());
    return;
  }
  if (!_player) return;
  const engine::Vector3 from = _player->position();
  const engine::Vector3 to = _target->position();
  // With the player at the origin and the enemy at (0, 0, 10), the pointer stands at (0, 0, 3).
  transform()->SetPosition(from + (to - from).normalized() * 3.0f);
  transform()->LookAt(to);
}

}  // namespace arena
