/*
 * Copies the player's position each frame, and after a revive returns the rig to the pose and
 * countdown saved in Start.
 */
#include "minigames/glass_bridge/FollowPlayer.h"

#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void FollowPlayer::Start() {
  originQuater = transform()->rotation();
  originPos = transform()->position();
  originCD = cdRotate;
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { OnPlayerFall(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { OnPlayerRevive(); });
}

void FollowPlayer::Update() {
  if (player) transform()->SetPosition(player->position());
}

void FollowPlayer::OnPlayerRevive() {
  transform()->SetRotation(originQuater);
  // With a player set, the next Update moves the rig back to it; the restored rotation stays.
  transform()->SetPosition(originPos);
  canRotate = false;
  cdRotate = originCD;
}

}  // namespace Brenvik3
