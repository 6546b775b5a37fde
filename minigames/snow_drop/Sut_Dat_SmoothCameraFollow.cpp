/*
 * Each late update, after the frame's other moves, puts the camera at the player's position minus
 * offset and turns it to a point one unit above the player.
 */
#include "minigames/snow_drop/Sut_Dat_SmoothCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sut_dat {

void Sut_Dat_SmoothCameraFollow::Awake() { mainCamera = gameObject(); }

void Sut_Dat_SmoothCameraFollow::LateUpdate() {
  if (!player || !mainCamera) return;
  const engine::Vector3 p = player->position();
  engine::Transform* cam = mainCamera->transform();
  cam->SetPosition(p - offset);
  cam->LookAt(p + engine::Vector3(0, 1, 0));
}

}  // namespace sut_dat
