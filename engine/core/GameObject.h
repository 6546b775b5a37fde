#pragma once
// A game object: name, tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Behaviour;
class Transform;
template <class T> constexpr unsigned char HooksOf();
template <class T> constexpr unsigned char ContactHooksOf();

// A game object's layer, read and written as an int. Changes of any object's layer are
// counted: a cache of layers (the render list keeps one) sees at a glance that none changed.
class ObjectLayer {
 public:
  ObjectLayer(int v = 0) : value_(v) {}  // NOLINT: an int in game code
  ObjectLayer(const ObjectLayer&) = default;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int v) {
    if (v != value_) {
      value_ = v;
      ++changes_;
    }
    return *this;
  }
  operator int() const { return value_; }
  static unsigned changes() { return changes_; }

 private:
  int value_;
  static inline unsigned changes_ = 0;
};

class GameObject : public Object {
 public:
  // A new object in the current world, active, at the origin of its parent. The world
  // owns it: Destroy ends it. This is the only way to make one (the interface passes a
  // RectTransform as the transform).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            std::unique_ptr<Transform> transform = nullptr);

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isPersistent() const;

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) SetHooks(raw, HooksOf<T>());
    SetContactHooks(raw, ContactHooksOf<T>());
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Changes whenever a component is added to or removed from this object; never the same
  // for two objects, so a cache keyed on it cannot mistake one object for another.
  std::uint64_t componentsVersion() const { return componentsVersion_; }
  void ComponentsChanged();

  // Calls the named method on every behaviour of this object that has it; a throw is logged.
  void SendMessage(std::string_view method) const;

  // Look-ups over the current world's active objects.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  friend struct std::default_delete<GameObject>;
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  void AttachComponent(std::unique_ptr<Component> c);
  static void SetHooks(Behaviour* b, unsigned char hooks);
  static void SetContactHooks(Component* c, unsigned char hooks);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool inBatch_ = false;  // waiting in the world's activation batch
  std::size_t worldIndex_ = 0;
  std::uint64_t componentsVersion_ = 0;
  std::size_t rootSlot_ = 0;  // where it is in the world's roots, while a root
};

}  // namespace engine

#include "engine/core/Transform.h"
