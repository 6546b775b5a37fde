#pragma once
// A text box. A tap focuses it; while focused it takes typed text (Input::textTyped),
// Backspace deletes, Return ends the edit; a tap elsewhere ends it too. onValueChanged runs
// on every change of the text, onEndEdit when an edit ends.
#include <string>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {


class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;          // 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Fires onValueChanged only when the text changes.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Set(const std::string& t, bool notify);
  bool Accepts(const std::string& current, char c) const;
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
