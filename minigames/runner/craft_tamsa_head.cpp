#include "minigames/runner/craft_tamsa_head.h"

#include "engine/core/Transform.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/runner/Craft_PlayerController.h"

namespace runner {

void craft_tamsa_head::FixedUpdate() {
  // Watches a point a little ahead of the runner, so it seems to wait for it.
  if (Craft_PlayerController* p = Craft_PlayerController::Ins.get())
    transform()->LookAt(p->transform()->position() + engine::Vector3::forward * 15);
  // The head can stand in an arena too.
  else if (arena::Move_PlayerController* a = arena::Move_PlayerController::Ins.get())
    transform()->LookAt(a->transform()->position());
}

}  // namespace runner
