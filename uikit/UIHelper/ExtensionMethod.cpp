/*
 * Finds objects by name below a transform, binds button actions and picks random points in a box.
 * The overloads taking several keys all go through FindEach, which chains single-key searches, so
 * a missing key is logged by the search that failed. Null inputs end quietly with null, no binding
 * or a zero vector.
 */
#include "uikit/UIHelper/ExtensionMethod.h"

#include <deque>
#include <utility>

#include "engine/core/Random.h"

namespace UIHelper::ExtensionMethod {

engine::Transform* FindDeepChilds(engine::Transform* transform, std::string_view key) {
  if (!transform) return nullptr;
  std::deque<engine::Transform*> queue{transform};
  while (!queue.empty()) {
    engine::Transform* head = queue.front();
    // Find looks below head, so the starting transform itself is not matched by its own name.
    if (engine::Transform* found = head->Find(key)) return found;
    queue.pop_front();
    for (engine::Transform* child : head->children()) queue.push_back(child);
  }
  engine::Log::Error(TextFormat::Format("Error! Not found object with name \"{0}\" - is child of object \"{1}\"", key,
                                        transform->gameObject()->name));
  return nullptr;
}

namespace {

template <class Keys> engine::Transform* FindEach(engine::Transform* transform, const Keys& keys) {
  // With no keys the loop is skipped and the starting transform is returned.
  engine::Transform* current = transform;
  for (const auto& key : keys) {
    // Commits to the first match without going back: for {"A", "B"}, if the nearest A has no B
    // below it the result is null, even when another A has one.
    current = FindDeepChilds(current, std::string_view(key));
    if (!current) return nullptr;
  }
  return current;
}

template <class Keys> engine::GameObject* FindEach(engine::GameObject* object, const Keys& keys) {
  if (!object) return nullptr;
  engine::Transform* found = FindEach(object->transform(), keys);
  return found ? found->gameObject() : nullptr;
}

}  // namespace

engine::Transform* FindDeepChilds(engine::Transform* transform, const std::vector<std::string>& keys) {
  return FindEach(transform, keys);
}
engine::Transform* FindDeepChilds(engine::Transform* transform, std::initializer_list<std::string_view> keys) {
  return FindEach(transform, keys);
}
engine::GameObject* FindDeepChilds(engine::GameObject* object, const std::vector<std::string>& keys) {
  return FindEach(object, keys);
}
engine::GameObject* FindDeepChilds(engine::GameObject* object, std::initializer_list<std::string_view> keys) {
  return FindEach(object, keys);
}

void SetAction(engine::ui::Button* button, const engine::ui::ListenerKey& key, std::function<void()> action) {
  if (!button) return;
  // Removed first so that binding the same key again does not make one click run two actions.
  button->onClick.RemoveListener(key);
  button->onClick.AddListener(key, std::move(action));
}

void SetAction(engine::ui::Button* button, std::function<void(int)> action, int value) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  // Action and value are captured by copy or move, since the click comes long after this call
  // returns. An empty action still clears the old listeners, and the click then does nothing.
  button->onClick.AddListener([action = std::move(action), value] {
    if (action) action(value);
  });
}

void SetAction(engine::ui::Button* button, std::function<void(Enumerate::PopupKey)> action, Enumerate::PopupKey key) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([action = std::move(action), key] {
    if (action) action(key);
  });
}

engine::Vector3 GetRandomPointInsideCollider(const engine::BoxCollider* box) {
  if (!box) return engine::Vector3(0, 0, 0);
  // Half the size gives a range around the local origin: a size of (2, 4, 6) draws x in -1 to 1, y
  // in -2 to 2 and z in -3 to 3.
  engine::Vector3 half = box->size() * 0.5f;
  engine::Vector3 local(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y),
                        engine::Random::Range(-half.z, half.z));
  // Drawn in local space and converted last, so the point follows the object's rotation and scale.
  return box->transform()->TransformPoint(local);
}

}  // namespace UIHelper::ExtensionMethod
