/*
 * Places the camera in LateUpdate, once the frame's Update calls have moved the player. The
 * manager's flags pick the path: a glide to kOverview between waves, a chase while the player
 * lives, and no movement at all once the player is dead.
 */
#include "minigames/team_up/TeamUp_CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_PlayerControl.h"

namespace team_up {

using engine::Vector3;

void TeamUp_CameraFollow::LateUpdate() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  TeamUp_PlayerControl* mover = TeamUp_PlayerControl::instance.get();
  if (!gm) return;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime();
  if (gm->isWaitToChangeWave) {
    t->SetPosition(Vector3::Lerp(t->position(), kOverview, 2 * dt));
    return;
  }
  if (!gm->playerAlive || !mover) return;
  const Vector3 player = mover->transform()->position();
  const Vector3 want = player + offset;
  // The chase is capped at 6 units a second, so coming back from the overview takes several frames
  // instead of one jump.
  if (t->position() - player != offset) t->SetPosition(Vector3::MoveTowards(t->position(), want, 6 * dt));
  else t->SetPosition(want);
}

}  // namespace team_up
