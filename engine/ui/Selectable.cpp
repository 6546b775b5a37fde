/*
 * Turns pointer events and the interactable switch into a colour on the target graphic. The
 * pointer handlers only record two flags, down and inside, and then call ApplyTint, which picks
 * one colour from them and IsInteractable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Climbs from the object itself to the first ancestor that has no RectTransform. A disabled
  // group does not count.
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* rt = AsRect(t);
    if (!rt) break;
    if (CanvasGroup* g = rt->groupHere; g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Selectable::OnEnable() {
  SetOnInterfaceElement(AsRect(transform()) != nullptr);
  ApplyTint();
}

void Selectable::OnDisable() {
  SetOnInterfaceElement(true);
  // Forgets the press, so the control is not shown pressed when enabled again.
  pointerDown_ = pointerInside_ = false;
  ApplyTint();
}

// Groups above may change interactable at any time; keep the tint in step.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (!tintByState) return;
  Graphic* target = targetGraphic.get();
  if (!target)
    if (RectTransform* rt = AsRect(transform())) target = rt->graphicHere;
  if (!target) return;
  Color c = colors.normalColor;
  // Disabled wins over pressed, pressed over highlighted. A press dragged outside shows the normal
  // colour.
  if (!IsInteractable())
    c = colors.disabledColor;
  else if (pointerDown_ && pointerInside_)
    c = colors.pressedColor;
  else if (pointerInside_)
    c = colors.highlightedColor;
  target->tint = c;
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  // A press counts as inside even when no enter event came before it.
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

}  // namespace engine::ui
