/*
 * Finds the button on the cell's own object and binds the action to it under a key made of this
 * cell and a fixed name; without a button the call does nothing.
 */
#include "uikit/UIHelper/UI/ScrollCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "uikit/UIHelper/ExtensionMethod.h"

namespace UIHelper::UI {

void ScrollCell::SetAction(std::function<void()> action) {
  auto* button = gameObject()->GetComponent<engine::ui::Button>();
  if (!button) return;
  UIHelper::ExtensionMethod::SetAction(button, engine::ui::ListenerKey{this, "ScrollCell"}, std::move(action));
}

}  // namespace UIHelper::UI
