#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() {
  if (auto* rt = AsRect(transform())) rt->maskHere = this;
}
void Mask::OnDestroy() {
  if (auto* rt = AsRect(transform()); rt && rt->maskHere == this) rt->maskHere = nullptr;
}
void Mask::OnEnable() { MarkLayoutDirty(); }
void Mask::OnDisable() { MarkLayoutDirty(); }

}  // namespace engine::ui
