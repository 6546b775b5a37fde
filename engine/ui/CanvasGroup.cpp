/*
 * Publishes the group in its rectangle's groupHere slot while it exists, and reports an interface
 * change whenever it appears, goes or is switched.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() {
  if (auto* rt = AsRect(transform())) rt->groupHere = this;
  MarkInterfaceChanged();
}
void CanvasGroup::OnDestroy() {
  if (auto* rt = AsRect(transform()); rt && rt->groupHere == this) rt->groupHere = nullptr;
  MarkInterfaceChanged();
}
void CanvasGroup::OnEnable() { MarkInterfaceChanged(); }
void CanvasGroup::OnDisable() { MarkInterfaceChanged(); }

}  // namespace engine::ui
