#pragma once
// Templates and assets by name. A Prefab is a builder function: Instantiate runs it
// inside an activation batch, so the copy's Awake/OnEnable run once it is whole and
// before Instantiate returns.
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"


namespace engine {

class GameObject;
class Transform;

class Prefab {
 public:
  using Builder = std::function<GameObject*()>;
  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  GameObject* Build() const { return build_ ? build_() : nullptr; }

 private:
  std::string name_;
  Builder build_;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  GameObject* go = Instantiate(prefab, parent);
  return go ? go->template GetComponent<T>() : nullptr;
}

// Assets loaded by name from the build's resources.
class Resources {
 public:
  static void Register(const std::string& name, Prefab prefab);
  // Empty prefab (and a warning) when nothing has that name.
  static Prefab Load(const std::string& name);
  static bool Has(const std::string& name);
};

}  // namespace engine

