/*
 * Removes a cell from the scroll view on the same object in stages: fade, destroy, recompute the
 * slots, slide the remaining cells. RemoveIndex checks the index and starts the fade, whose end
 * launches the Remove routine for the rest.
 */
#include "uikit/UIHelper/UI/MyScrollViewEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

namespace UIHelper::UI {

using Animation::AnimationUIExtension;
using Animation::PresetCurves;

void MyScrollViewEffect::Awake() { myScroll = gameObject()->GetComponent<MyScrollView>(); }

void MyScrollViewEffect::RemoveIndex(int indexItem, std::function<void()> done) {
  if (!myScroll || indexItem < 0 || indexItem >= static_cast<int>(myScroll->cells.size()) ||
      !myScroll->cells[indexItem]) {
    engine::Log::Warning("MyScrollViewEffect: no cell " + std::to_string(indexItem) + " to remove");
    return;
  }
  engine::GameObject* cell = myScroll->cells[indexItem]->gameObject();
  if (!cell->GetComponent<engine::ui::CanvasGroup>()) cell->AddComponent<engine::ui::CanvasGroup>();
  // The fade outlasts this call, so the cell is held by reference and not by index, which could
  // shift meanwhile.
  engine::Ref<engine::GameObject> ref(cell);
  engine::Ref<MyScrollViewEffect> self(this);
  auto fade = AnimationUIExtension::DOCrossAlpha(cell, PresetCurves::InEase, 0.5f, 1, 0, 0);
  fade->onComplete([self, ref, done] {
    if (self) self->StartRoutine(self->Remove(ref, done));
  });
}

engine::Routine MyScrollViewEffect::Remove(engine::Ref<engine::GameObject> cell, std::function<void()> done) {
  if (cell) engine::Destroy(cell.get());
  // The destruction gets the rest of the frame before the slots are computed again.
  co_await engine::WaitEndOfFrame();
  if (myScroll) {
    myScroll->RefreshView();
    for (std::size_t i = 0; i < myScroll->cells.size(); ++i) {
      if (!myScroll->cells[i]) continue;
      auto* rt = dynamic_cast<engine::ui::RectTransform*>(myScroll->cells[i]->transform());
      if (!rt) continue;
      // With 110 per item and fillOrigin -1, removing the first of four cells slides the second
      // from -55 to -110, the first of three slots.
      AnimationUIExtension::DOMove(rt, PresetCurves::Linear, 0.5f, rt->anchoredPosition(),
                                   myScroll->listPosition[i] * static_cast<float>(myScroll->fillOrigin), 0);
    }
  }
  // Outlasts the 0.5 s slide, so done runs with the cells in place.
  co_await engine::Wait(0.7);
  if (done) done();
}

}  // namespace UIHelper::UI
