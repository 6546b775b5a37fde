/*
 * Assembles UI elements in layers: one rectangle builder sets anchors, size and position, and the
 * panels, labels and buttons add images or text to such rectangles. Siblings created earlier draw
 * behind later ones, so a shadow or lip is made before its face. Decorative graphics have
 * raycastTarget switched off, so that presses reach the element meant to take them. Making a
 * canvas also registers the pictures, so a screen starts with its canvas.
 */
#include "core/scenes/ShellUi.h"

#include "core/scenes/ShellCatalogue.h"

namespace shell {

using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The cast is unchecked: it holds only for objects whose transform is a RectTransform, such as
// those made by CreateUIObject.
RectTransform* Rt(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

}  // namespace

engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
  RegisterShellSprites();
  auto* go = engine::ui::CreateUIObject(name);
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

engine::GameObject* MakeLayer(const std::string& name, engine::Transform* parent) {
  auto* go = engine::ui::CreateUIObject(name, parent);
  Rt(go)->Stretch();
  return go;
}

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                             Vector2 anchor) {
  auto* go = engine::ui::CreateUIObject(name, parent);
  RectTransform* rt = Rt(go);
  // Both anchor corners share one point, so the size delta is the element's actual width and
  // height. With the corners apart it would be added to the parent's stretch instead.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

engine::ui::Image* MakePanel(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                             engine::Color color, const char* sprite, Vector2 anchor) {
  // The panel object holds its shadow and then its face, so the shadow draws behind and
  // both come and go together.
  auto* root = MakeRect(name, parent, pos, size, anchor);
  // The shadow has the face's size and sits 12 units lower, so a strip of that height shows under
  // the panel.
  auto* shadow = MakeRect("Shadow", root->transform(), Vector2(0, -12), size);
  auto* shadowImage = shadow->AddComponent<engine::ui::Image>();
  shadowImage->SetSprite(sprite);
  shadowImage->color = palette::shadow;
  shadowImage->raycastTarget = false;
  auto* face = MakeRect("Face", root->transform(), Vector2(0, 0), size);
  auto* image = face->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->color = color;
  return image;
}

// Climbs one level from the face to the root made by MakePanel, so it suits only faces from that
// function that are still under their own root. A null face gives null.
engine::GameObject* PanelObject(engine::ui::Image* face) {
  return face ? face->transform()->parent()->gameObject() : nullptr;
}

engine::ui::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                            float fontSize, engine::Color color, Vector2 pos, Vector2 size, bool bold,
                            Vector2 anchor) {
  auto* go = MakeRect(name, parent, pos, size, anchor);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

engine::ui::Text* MakeDotsLabel(const std::string& name, engine::Transform* parent, float fontSize,
                                engine::Color color, Vector2 pos) {
  // "Loading..." in the bold face is about 5.6 font sizes wide.
  constexpr float kWidestInFontSizes = 5.65f;
  // At font size 40 the box is 226 wide and 60 high. MakeLabel centres its text, so the alignment
  // has to be changed after the call.
  engine::ui::Text* label = MakeLabel(name, parent, "Loading.", fontSize, color, pos,
                                      Vector2(fontSize * kWidestInFontSizes, fontSize * 1.5f));
  label->alignment = engine::ui::TextAnchor::MiddleLeft;
  return label;
}

engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               Vector2 pos, Vector2 size, engine::Color color, std::function<void()> onClick,
                               float fontSize, Vector2 anchor) {
  auto* go = MakeRect(name, parent, pos, size, anchor);
  // A darker lip under the face makes it read as a button you can press.
  auto* lip = MakeRect("Lip", go->transform(), Vector2(0, -14), size);
  auto* lipImage = lip->AddComponent<engine::ui::Image>();
  lipImage->SetSprite("ui_button");
  // Each colour channel is cut to 70 percent, so (1, 0.5, 0.2) becomes (0.7, 0.35, 0.14). Alpha is
  // kept, so lip and face are equally transparent.
  lipImage->color = engine::Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a);
  lipImage->raycastTarget = false;
  auto* face = MakeRect("Face", go->transform(), Vector2(0, 0), size);
  auto* faceImage = face->AddComponent<engine::ui::Image>();
  faceImage->SetSprite("ui_button");
  faceImage->color = color;
  faceImage->raycastTarget = false;
  // The hit area is the whole button; it draws nothing itself.
  auto* hit = go->AddComponent<engine::ui::Image>();
  // Alpha 0 makes the image invisible. Unlike the lip and the face, its raycastTarget is left on
  // its default, as this is the graphic that receives the press.
  hit->color = engine::Color(1, 1, 1, 0);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = faceImage;  // the face darkens while pressed
  // The caption is a child of the face and so moves with it. An empty caption creates no label
  // object at all.
  if (!caption.empty()) MakeLabel("Text", face->transform(), caption, fontSize, palette::white, Vector2(0, 4), size);
  // An empty std::function is not registered, because calling one throws std::bad_function_call.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

engine::ui::Image* MakeBackdrop(engine::Transform* parent, engine::Color color) {
  auto* go = MakeLayer("Background", parent);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  // Presses pass through the backdrop, so it does not block what lies behind it.
  image->raycastTarget = false;
  return image;
}

}  // namespace shell
