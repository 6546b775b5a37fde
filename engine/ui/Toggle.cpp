#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (on && group_) group_->OnToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_) std::erase(group_->toggles_, this);
  group_ = g;
  if (g) {
    g->toggles_.push_back(this);
    if (isOn_) g->OnToggleOn(this, false);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  // The one toggle on in a group stays on when clicked, unless the group allows none.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

// Scene builders set the check mark after the toggle is made.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

// Toggles may outlive their group (another root of the scene goes first).
void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn_; });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::OnToggleOn(Toggle* on, bool notify) {
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine::ui
