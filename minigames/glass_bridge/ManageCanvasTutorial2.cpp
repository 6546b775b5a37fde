/*
 * Waits for a drag, takes the drag hint away and then shows the ready prompt. HideTutAUR closes
 * that prompt, stores completion, ends the hub's tutorial state and brings in the main canvas and
 * bots.
 */
#include "minigames/glass_bridge/ManageCanvasTutorial2.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void ManageCanvasTutorial2::Start() {
  step_ = BrenvikHandle::OnDragJoy.AddListener(this, [this] { OnDrag(); });
}

void ManageCanvasTutorial2::OnDrag() { StartRoutine(AfterDrag()); }

engine::Routine ManageCanvasTutorial2::AfterDrag() {
  co_await engine::Wait(3.5);
  if (tutDrag) tutDrag->SetActive(false);
  BrenvikHandle::OnDragJoy.RemoveListener(step_);
  // The prompt follows half a second after the hint goes, four seconds after the drag.
  co_await engine::Wait(0.5);
  if (canvasAur) canvasAur->SetActive(true);
}

void ManageCanvasTutorial2::HideTutAUR() {
  // The longer tutorial checks this same key for presence alone, so finishing here skips its steps
  // too.
  engine::PlayerPrefs::SetString(BrenvikSetting::keyTutorial, "done");
  if (canvasAur) canvasAur->SetActive(false);
  if (MainCanvas) {
    MainCanvas->SetActive(true);
    if (auto* g = MainCanvas->GetComponent<engine::ui::CanvasGroup>()) {
      g->interactable = true;
      g->alpha = 1;
    }
  }
  if (BrenvikHandle* hub = BrenvikHandle::Instance()) hub->isTutorial = false;
  if (bots) bots->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace Brenvik3
