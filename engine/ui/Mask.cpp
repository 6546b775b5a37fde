/*
 * Keeps the element's maskHere pointer in step with the component's life and raises the interface
 * counters whenever masking may have changed.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() {
  if (auto* rt = AsRect(transform())) rt->maskHere = this;
  MarkInterfaceChanged();
}
void Mask::OnDestroy() {
  if (auto* rt = AsRect(transform()); rt && rt->maskHere == this) rt->maskHere = nullptr;
  MarkInterfaceChanged();
}
void Mask::OnEnable() { MarkInterfaceChanged(); }
void Mask::OnDisable() { MarkInterfaceChanged(); }

}  // namespace engine::ui
