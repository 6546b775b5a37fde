/*
 * Snaps straight to the player each frame, clamping x and y independently.
 */
#include "prototypes/ClampCam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace prototypes {

void ClampCam::LateUpdate() {
  engine::Transform* t = transform();
  // With no player, the camera's own position is clamped instead.
  engine::Vector3 p = player ? player->transform()->position() : t->position();
  t->SetPosition(engine::Vector3(engine::Mathf::Clamp(p.x, kMinX, kMaxX), engine::Mathf::Clamp(p.y, kMinY, kMaxY), kZ));
}

}  // namespace prototypes
