#pragma once
// Helpers on interface and scene objects: deep child search, button actions, label texts,
// activation, clamping and small conveniences.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/UIHelper/Enumerate.h"
#include "uikit/UIHelper/TextFormat.h"

namespace UIHelper::ExtensionMethod {

// Breadth-first: the transform's own child lookup (a name or a "a/b" path) at each level,
// nearest levels first. Null, after logging an error, when nothing matches.
engine::Transform* FindDeepChilds(engine::Transform* transform, std::string_view key);
// Each key searched below the previous find; null as soon as one is missing.
engine::Transform* FindDeepChilds(engine::Transform* transform, const std::vector<std::string>& keys);
engine::GameObject* FindDeepChilds(engine::GameObject* object, const std::vector<std::string>& keys);
// A braced list of keys, {"Panel", "Btn_Play"}, reads as a list rather than one key.
engine::Transform* FindDeepChilds(engine::Transform* transform, std::initializer_list<std::string_view> keys);
engine::GameObject* FindDeepChilds(engine::GameObject* object, std::initializer_list<std::string_view> keys);

// The component of type T on the found object; null when nothing is found.
template <class T> T* FindDeepChilds(engine::Transform* transform, std::string_view key) {
  engine::Transform* t = FindDeepChilds(transform, key);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
template <class T> T* FindDeepChilds(engine::Transform* transform, const std::vector<std::string>& keys) {
  engine::Transform* t = FindDeepChilds(transform, keys);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
template <class T> T* FindDeepChilds(engine::Transform* transform, std::initializer_list<std::string_view> keys) {
  engine::Transform* t = FindDeepChilds(transform, keys);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
template <class T> T* FindDeepChilds(engine::GameObject* object, const std::vector<std::string>& keys) {
  engine::GameObject* go = FindDeepChilds(object, keys);
  return go ? go->GetComponent<T>() : nullptr;
}
template <class T> T* FindDeepChilds(engine::GameObject* object, std::initializer_list<std::string_view> keys) {
  engine::GameObject* go = FindDeepChilds(object, keys);
  return go ? go->GetComponent<T>() : nullptr;
}

inline void TryInvoke(const std::function<void()>& action) {
  if (action) action();
}
inline void TryInvoke(const std::function<void(float)>& action, float value) {
  if (action) action(value);
}
inline void TryInvoke(const std::function<void(int)>& action, int value) {
  if (action) action(value);
}

// Binds the action keyed by `key`, replacing an earlier binding of that same key; other
// listeners stay.
void SetAction(engine::ui::Button* button, const engine::ui::ListenerKey& key, std::function<void()> action);
// These replace every listener with one call of the action with the value.
void SetAction(engine::ui::Button* button, std::function<void(int)> action, int value);
void SetAction(engine::ui::Button* button, std::function<void(Enumerate::PopupKey)> action, Enumerate::PopupKey key);

// The text becomes the value as "{0}" formats it.
template <class T> void SetText(engine::ui::Text* label, const T& value) {
  if (label) label->SetText(TextFormat::ToText(value));
}
// The text becomes the format filled with the arguments.
template <class A, class... Args>
void SetTextFormat(engine::ui::Text* label, std::string_view format, const A& arg, const Args&... args) {
  if (label) label->SetText(TextFormat::Format(format, arg, args...));
}
template <class A, class... Args>
void SetText(engine::ui::Text* label, std::string_view format, const A& arg, const Args&... args) {
  SetTextFormat(label, format, arg, args...);
}
// The same on the first T found on the button or below it, taken as a label.
template <class T, class A, class... Args>
void SetText(engine::ui::Button* button, std::string_view format, const A& arg, const Args&... args) {
  if (!button) return;
  SetTextFormat(dynamic_cast<engine::ui::Text*>(button->GetComponentInChildren<T>(true)), format, arg, args...);
}

inline void onActive(engine::GameObject* object) {
  if (object) object->SetActive(true);
}
inline void onDeactive(engine::GameObject* object) {
  if (object) object->SetActive(false);
}
template <class T> void onActive(T* component) {
  if (component) component->gameObject()->SetActive(true);
}
template <class T> void onDeactive(T* component) {
  if (component) component->gameObject()->SetActive(false);
}

template <class T> void SetEnable(T* component) {
  if (component) component->SetEnabled(true);
}
template <class T> void SetDisable(T* component) {
  if (component) component->SetEnabled(false);
}
template <class T> void TryEnable(T* component) {
  if (component) component->SetEnabled(true);
}
template <class T> void TryDisable(T* component) {
  if (component) component->SetEnabled(false);
}

inline engine::ui::RectTransform* GetRectTransform(engine::GameObject* object) {
  return object ? dynamic_cast<engine::ui::RectTransform*>(object->transform()) : nullptr;
}
template <class T> engine::ui::RectTransform* GetRectTransform(T* component) {
  return component ? GetRectTransform(component->gameObject()) : nullptr;
}
// The anchored position with z 0.
template <class T> engine::Vector3 GetAnchoredPosition(T* component) {
  engine::ui::RectTransform* rt = GetRectTransform(component);
  if (!rt) return engine::Vector3(0, 0, 0);
  return engine::Vector3(rt->anchoredPosition().x, rt->anchoredPosition().y, 0);
}
template <class T> engine::Vector3 GetPosition(T* component) {
  return component ? component->transform()->position() : engine::Vector3(0, 0, 0);
}

inline int Abs(int value) { return value < 0 ? -value : value; }
inline float Abs(float value) { return value < 0 ? -value : value; }
// Raised to minValue, then lowered to maxValue: with min above max the result is max.
inline float Claim(float value, float minValue, float maxValue) {
  if (value < minValue) value = minValue;
  if (value > maxValue) value = maxValue;
  return value;
}

// A point drawn evenly inside the box's size around the collider object's origin (the box's
// centre offset is not applied), in world space.
engine::Vector3 GetRandomPointInsideCollider(const engine::BoxCollider* box);

template <class T, class... Args>
void print(const T& /*object*/, engine::LogLevel level, std::string_view format, const Args&... args) {
  engine::Log::Write(level, TextFormat::Format(format, args...));
}

template <class T, class P> std::vector<T> FindAll(const std::vector<T>& array, P predicate) {
  std::vector<T> out;
  for (const T& item : array)
    if (predicate(item)) out.push_back(item);
  return out;
}

template <class T> std::vector<T> ToList(const T& object) { return std::vector<T>{object}; }

// Starts nothing and gives no handle.
template <class T> engine::Routine* StartRoutine(T* /*host*/, engine::Routine /*routine*/) { return nullptr; }

}  // namespace UIHelper::ExtensionMethod
