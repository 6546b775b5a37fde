#pragma once
// The older set of helpers: most behave exactly as their namesakes of the newer set; the rest
// are its own (a button action that replaces every listener, label setters, the integer clamp,
// a list insert and two step-per-frame animations).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "uikit/UIHelper/ExtensionMethod.h"

namespace Tarnwick::ExtensionMethod {

using UIHelper::ExtensionMethod::Abs;
using UIHelper::ExtensionMethod::Claim;
using UIHelper::ExtensionMethod::FindAll;
using UIHelper::ExtensionMethod::FindDeepChilds;
using UIHelper::ExtensionMethod::GetPosition;
using UIHelper::ExtensionMethod::GetRectTransform;
using UIHelper::ExtensionMethod::onActive;
using UIHelper::ExtensionMethod::onDeactive;
using UIHelper::ExtensionMethod::SetDisable;
using UIHelper::ExtensionMethod::SetEnable;
using UIHelper::ExtensionMethod::ToList;
using UIHelper::ExtensionMethod::TryDisable;
using UIHelper::ExtensionMethod::TryEnable;

inline void TryInvoke(const std::function<void()>& action) {
  if (action) action();
}
template <class T> void TryInvoke(const std::function<void(T)>& action, T value) {
  if (action) action(value);
}

// Replaces every listener of the button with the action.
void SetAction(engine::ui::Button* button, std::function<void()> action);
// Replaces every listener with one call of the action with the value.
inline void SetAction(engine::ui::Button* button, std::function<void(int)> action, int value) {
  UIHelper::ExtensionMethod::SetAction(button, std::move(action), value);
}

template <class T> void SetText(engine::ui::Text* label, const T& value) {
  UIHelper::ExtensionMethod::SetText(label, value);
}
template <class A, class... Args>
void SetText(engine::ui::Text* label, std::string_view format, const A& arg, const Args&... args) {
  UIHelper::ExtensionMethod::SetTextFormat(label, format, arg, args...);
}

inline void Set(engine::ui::Text* label, const std::string& str) {
  if (label) label->SetText(str);
}
template <class T> void Set(engine::ui::Text* label, const T& value) {
  UIHelper::ExtensionMethod::SetText(label, value);
}
template <class A, class... Args>
void Set(engine::ui::Text* label, std::string_view format, const A& arg, const Args&... args) {
  UIHelper::ExtensionMethod::SetTextFormat(label, format, arg, args...);
}

template <class T> void SetActive(T* component, bool enable) {
  if (component) component->gameObject()->SetActive(enable);
}

// The anchored position as it is, in 2D.
template <class T> engine::Vector2 GetAnchoredPosition(T* component) {
  engine::ui::RectTransform* rt = GetRectTransform(component);
  return rt ? rt->anchoredPosition() : engine::Vector2(0, 0);
}

inline int Claim(int value, int minValue, int maxValue) {
  if (value < minValue) value = minValue;
  if (value > maxValue) value = maxValue;
  return value;
}

// The box taken flat: x and y drawn evenly within its size, z 0, turned into world space by
// the collider object's transform (the box's centre offset is not applied).
engine::Vector3 GetRandomPointInsideCollider(const engine::BoxCollider* box);

// Inserts item at position, the items from there on moving one place back; a position past
// the end appends (and one below 0 inserts at the front).
template <class T> std::vector<T>& Add(std::vector<T>& list, T item, int position) {
  if (position < 0) position = 0;
  if (position >= static_cast<int>(list.size())) list.push_back(std::move(item));
  else list.insert(list.begin() + position, std::move(item));
  return list;
}

// Step-per-frame animations, to run on a component (StartRoutine). Each sets the start, then
// moves toward the target once a frame (5 units, or 0.1 of scale) until it is there; a target
// destroyed on the way ends it.
engine::Routine MoveTo(engine::ui::RectTransform* rect, engine::Vector2 start, engine::Vector2 target);
engine::Routine ScaleTo(engine::Transform* transform, engine::Vector3 start, engine::Vector3 target);

}  // namespace Tarnwick::ExtensionMethod
