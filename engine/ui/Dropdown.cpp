/*
 * Keeps a chosen index into the options and shows its text in the caption. Show builds the open
 * list from scratch under the root of the canvas: a full-size blocker with one button per option
 * as its children. Choosing an item or tapping the blocker goes through Hide, which destroys the
 * blocker and the items with it. SetValue and SetValueWithoutNotify share Set and differ only in
 * whether listeners hear of a change.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options.size());
  // Out-of-range values move to the nearest option: with three options, 7 becomes 2. With none the
  // value is 0.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  bool changed = v != value_;
  value_ = v;
  // Done even when the index is unchanged, since the option's text may differ, and before
  // listeners run, so they see the new caption.
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back(OptionData{t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Reset without telling the listeners.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  captionText->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : std::string();
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
  auto* self = AsRect(transform());
  Canvas* canvas = self ? self->canvas() : nullptr;
  if (!canvas) return;
  RectTransform* root = canvas->rectTransform();

  // A blocker over the whole canvas closes the list when tapped outside it.
  GameObject* blocker = CreateUIObject("Dropdown Blocker", root);
  auto* brt = static_cast<RectTransform*>(blocker->transform());
  brt->Stretch();
  // Fully transparent: it is there to catch taps, not to be seen.
  blocker->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  list_ = Ref<GameObject>(blocker);

  // The list sits below the dropdown, as wide as it, in window-space terms of the canvas.
  Rect screen = self->GetScreenRect();
  // Screen pixels divided by the scale give canvas units: at 0.5, a dropdown 200 pixels wide gives
  // items 400 units wide.
  float s = canvas->scaleFactor();
  float w = screen.width / s;
  float h = itemHeight > 0 ? itemHeight : screen.height / s;
  Vector2 topLeft(screen.xMin() / s, screen.yMin() / s);  // canvas units, origin bottom-left
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    GameObject* item = CreateUIObject("Item " + std::to_string(i) + ": " + options[i].text, brt);
    auto* irt = static_cast<RectTransform*>(item->transform());
    // Anchored to the bottom-left corner with a top-left pivot, so the position below is the
    // item's top-left corner. With h = 80, item 2 starts 160 units under the dropdown's lower
    // edge.
    irt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    irt->SetPivot(Vector2(0, 1));
    irt->SetSizeDelta(Vector2(w, h));
    irt->SetAnchoredPosition(Vector2(topLeft.x, topLeft.y - h * i));
    auto* img = item->AddComponent<Image>();
    img->color = i == value_ ? Color(0.85f, 0.85f, 0.85f, 1) : Color::white;
    item->AddComponent<Button>()->onClick.AddListener([this, i] {
      // Closed first, so list_ is already empty when onValueChanged listeners run.
      Hide();
      SetValue(i);
    });
    GameObject* label = CreateUIObject("Item Label", irt);
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* t = label->AddComponent<Text>();
    t->text = options[i].text;
    t->color = Color::black;
    t->alignment = TextAnchor::MiddleLeft;
    t->fontSize = captionText ? captionText->fontSize : 32;
    // Lets the tap reach the item's button instead of stopping at its label.
    t->raycastTarget = false;
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Destroy(l);
  list_.reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The open list hangs under the canvas, not under this object, so it would stay on screen if not
  // removed here; the same holds on destroy.
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine::ui
