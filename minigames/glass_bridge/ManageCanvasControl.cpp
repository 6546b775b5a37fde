/*
 * Fades the controls in on start and revive, and out on a fall, the goal or game over, by
 * following the hub's events.
 */
#include "minigames/glass_bridge/ManageCanvasControl.h"

#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageCanvasControl::Start() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  BrenvikHandle::OnBrenvikStart.AddListener(this, [this] { ShowUIControl(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { ShowUIControl(); });
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { HideUIControl(); });
  BrenvikHandle::OnGoal.AddListener(this, [this] { HideUIControl(); });
  BrenvikHandle::OnGameOver.AddListener(this, [this] { HideUIControl(); });
}

void ManageCanvasControl::HideUIControl() {
  // Only the transparency changes; the object stays active and keeps its listeners.
  if (canvasGroup) canvasGroup->alpha = 0;
}

void ManageCanvasControl::ShowUIControl() {
  BrenvikHandle* hub = BrenvikHandle::Instance();
  // In choice mode a start or revive leaves the transparency as it was.
  if (hub && hub->isNewGamePlay) return;
  if (canvasGroup) canvasGroup->alpha = 1;
}

}  // namespace Brenvik3
