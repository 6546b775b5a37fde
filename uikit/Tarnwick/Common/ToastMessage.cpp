/*
 * Builds a toast as its own small object tree, a canvas holding a box holding a label, and counts
 * it down in Update until it destroys itself. The shared reference to the toast on show lets the
 * next Show remove it first, so two messages do not overlap.
 */
#include "uikit/Tarnwick/Common/ToastMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Common {

engine::Ref<ToastMessage> ToastMessage::current;

ToastMessage* ToastMessage::Show(const std::string& text, float seconds) {
  if (!engine::World::current()) return nullptr;
  if (current) engine::Destroy(current->gameObject());
  using engine::Vector2;
  engine::GameObject* root = engine::ui::CreateUIObject("Toast");
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = 30000;  // above every screen
  // Keeps the toast through a scene load, so its own timer decides when it goes.
  engine::DontDestroyOnLoad(root);

  engine::GameObject* box = engine::ui::CreateUIObject("Box", root->transform());
  auto* boxRect = static_cast<engine::ui::RectTransform*>(box->transform());
  boxRect->SetAnchors(Vector2(0.5f, 0), Vector2(0.5f, 0));
  boxRect->SetAnchoredPosition(Vector2(0, 260));
  boxRect->SetSizeDelta(Vector2(860, 120));
  auto* back = box->AddComponent<engine::ui::Image>();
  back->color = engine::Color(0.15f, 0.15f, 0.15f, 0.88f);
  // Neither box nor label takes raycasts, so controls under the toast still get their touches.
  back->raycastTarget = false;

  engine::GameObject* label = engine::ui::CreateUIObject("Text", box->transform());
  auto* labelRect = static_cast<engine::ui::RectTransform*>(label->transform());
  labelRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  // The label's anchors stretch over the box, so this is relative to the box's size: 860 - 40 =
  // 820 wide, full height.
  labelRect->SetSizeDelta(Vector2(-40, 0));
  auto* t = label->AddComponent<engine::ui::Text>();
  t->text = text;
  t->fontSize = 40;
  t->alignment = engine::ui::TextAnchor::MiddleCenter;
  t->color = engine::Color::white;
  t->raycastTarget = false;

  ToastMessage* toast = root->AddComponent<ToastMessage>();
  toast->text = text;
  toast->secondsLeft = seconds;
  current = toast;
  return toast;
}

void ToastMessage::Update() {
  secondsLeft -= engine::Time::unscaledDeltaTime();
  if (secondsLeft <= 0) engine::Destroy(gameObject());
}

}  // namespace Tarnwick::Common
