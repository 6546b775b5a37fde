/*
 * Turns a left click into a press, which is recorded with the event system before the onClick
 * listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::current()) es->RecordButtonClick(gameObject());
  onClick.Invoke();
}

}  // namespace engine::ui
