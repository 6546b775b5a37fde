/*
 * At the goal event, moves its object to the goal's camera post if there is one, switches its
 * camera on in either case, and raises canActiveWonCam 1.5 s later. Start must have run first, as
 * it adds the listener.
 */
#include "minigames/glass_bridge/ManageWonCam.h"

#include "engine/render/Camera.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/GoalGlassObj.h"

namespace Brenvik3 {

void ManageWonCam::Start() {
  originPos = transform()->position();
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnPlayerGoal(); });
}

void ManageWonCam::OnPlayerGoal() {
  if (GoalGlassObj* goal = GoalGlassObj::Instance(); goal && goal->wonCamPost)
    transform()->SetPositionAndRotation(goal->wonCamPost->position(), goal->wonCamPost->rotation());
  if (auto* cam = GetComponent<engine::Camera>()) cam->SetEnabled(true);
  StartRoutine(ActiveLater());
}

engine::Routine ManageWonCam::ActiveLater() {
  co_await engine::Wait(1.5);
  canActiveWonCam = true;
}

}  // namespace Brenvik3
