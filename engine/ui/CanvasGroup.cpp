#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() {
  if (auto* rt = AsRect(transform())) rt->groupHere = this;
}
void CanvasGroup::OnDestroy() {
  if (auto* rt = AsRect(transform()); rt && rt->groupHere == this) rt->groupHere = nullptr;
}
void CanvasGroup::OnEnable() { MarkLayoutDirty(); }
void CanvasGroup::OnDisable() { MarkLayoutDirty(); }

}  // namespace engine::ui
