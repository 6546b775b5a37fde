#pragma once
// Small builders for interface tests.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace uitest {

inline engine::ui::RectTransform* RT(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
  engine::GameObject* go = engine::ui::CreateUIObject(name);
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
  return go;
}

// An image of the given size centred at (x, y) in reference pixels from the parent's centre.
inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                               float h) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent->transform());
  RT(go)->SetAnchoredPosition(engine::Vector2(x, y));
  RT(go)->SetSizeDelta(engine::Vector2(w, h));
  go->AddComponent<engine::ui::Image>();
  return go;
}

inline engine::GameObject* FullScreen(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent->transform());
  RT(go)->Stretch();
  go->AddComponent<engine::ui::Image>();
  return go;
}

// The window point at the centre of an element.
inline engine::Vector2 CentreOf(engine::GameObject* go) { return RT(go)->GetScreenRect().center(); }

// A tap: pressed and released at a point, both seen in the next frame.
inline void Tap(test::TestWorld& t, engine::Vector2 p) {
  engine::Input::PushPointerDown(p);
  engine::Input::PushPointerUp(p);
  t.Frames(1);
}

// Press at a, move to b in `steps` frames, release at b.
inline void DragFromTo(test::TestWorld& t, engine::Vector2 a, engine::Vector2 b, int steps = 5) {
  engine::Input::PushPointerMove(a);
  engine::Input::PushPointerDown(a);
  t.Frames(1);
  for (int i = 1; i <= steps; ++i) {
    engine::Input::PushPointerMove(engine::Vector2::Lerp(a, b, static_cast<float>(i) / steps));
    t.Frames(1);
  }
  engine::Input::PushPointerUp(b);
  t.Frames(1);
}

}  // namespace uitest
