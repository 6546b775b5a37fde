#pragma once
// A list of options; shows the chosen one in its caption, opens a list of buttons below
// itself on a click (over a full-canvas blocker that closes it), and picks the one tapped.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {


class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
  };
  Ref<Text> captionText;
  std::vector<OptionData> options;
  UiEvent<int> onValueChanged;
  float itemHeight = 0;  // reference pixels; 0: the dropdown's own height

  int value() const { return value_; }
  // Clamped to the options; fires onValueChanged only when it changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return list_.get() != nullptr; }

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace engine::ui
