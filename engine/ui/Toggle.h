#pragma once
// An on/off switch. A click flips it; in a group, turning one on turns the others off, and
// the last one on cannot be switched off unless the group allows it. The check mark graphic
// is shown while on.
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the check mark
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged only when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void OnDestroy() override;

 private:
  friend class Toggle;
  void OnToggleOn(Toggle* t, bool notify);
  std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
