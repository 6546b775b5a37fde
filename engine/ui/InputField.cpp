/*
 * Edits a string while focused and mirrors it into a text component and a placeholder. Text
 * changes pass through Set, which updates the display before it notifies. Focus follows the event
 * system's selection: losing the selection, Return or disabling ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Drops trailing continuation bytes and then the lead byte, so that no partial character remains.
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Set(const std::string& t, bool notify) {
  if (t == text_) return;
  text_ = t;
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
  // The caret exists only in the displayed text, never in text_ or in what listeners receive.
  if (textComponent) textComponent->text = focused_ ? text_ + "|" : text_;
  if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

bool InputField::Accepts(const std::string& cur, char c) const {
  if (static_cast<unsigned char>(c) < 0x20) return false;
  if (characterLimit > 0 && CodePoints(cur) >= characterLimit && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
    return false;
  switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && cur.empty());
    case ContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && cur.empty()) || (c == '.' && cur.find('.') == std::string::npos);
  }
  return true;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  // Selecting this object deselects the previous one, which ends the edit of another focused
  // field.
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so that a second call from a listener or from OnDeselect returns at
  // the guard and onEndEdit runs once per edit.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled()) return;
  ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  std::string t = text_;
  for (char c : Input::textTyped())
    if (Accepts(t, c)) t += c;
  if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(t);
  // The frame's typing and Backspace are applied to a copy first, so listeners get at most one
  // change: typing "ab" with Backspace adds just "a".
  Set(t, true);
  if (Input::GetKeyDown(KeyCode::Return)) {
    DeactivateInputField();
    // Checked after onEndEdit has run, as a listener may already have selected something else.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

}  // namespace engine::ui
