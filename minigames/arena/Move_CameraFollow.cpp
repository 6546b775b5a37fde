/*
 * Watches for a change of the wanted state in LateUpdate and starts one move and one turn towards
 * that pose. Both state numbers begin at 0, so no glide starts until another pose is asked for.
 */
#include "minigames/arena/Move_CameraFollow.h"

#include "engine/tween/Tweens.h"

namespace arena {

void Move_CameraFollow::Awake() { Ins = this; }

void Move_CameraFollow::LateUpdate() {
  if (state == oldState) return;
  engine::Vector3 pos, rot;
  switch (state) {
    case 0: pos = Pos1; rot = Rot1; break;
    case 1: pos = Pos2; rot = Rot2; break;
    case 2: pos = Pos3; rot = Rot3; break;
    // Leaves oldState alone, so the camera stays put and a later valid state is still noticed.
    default: return;
  }
  oldState = state;
  // A new pose takes over from one still gliding.
  if (move_) move_->Kill();
  if (turn_) turn_->Kill();
  move_ = engine::Tweens::LocalMove(transform(), pos, time);
  turn_ = engine::Tweens::LocalRotate(transform(), rot, time);
}

}  // namespace arena
