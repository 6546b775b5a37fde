#pragma once
// Base of the glass bridge's single-instance managers. The instance is taken at creation (a
// class may replace that step) and found again through Instance when it is empty; a destroyed
// component always reads as empty, so the next scene's component is found.
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Brenvik3 {

// The first live component of type T under the active scene's roots, in root order, inactive
// ones included; null when there is none.
template <class T>
T* FindObjectOfTypeInScene() {
  engine::World* w = engine::World::current();
  if (!w) return nullptr;
  for (engine::GameObject* root : w->roots()) {
    if (!root || root->isPersistent()) continue;
    T* found = root->template GetComponentInChildren<T>(true);
    if (found && !found->IsDestroyRequested()) return found;
  }
  return nullptr;
}

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static inline engine::Ref<T> instance;

  void Awake() override { OnCreate(); }
  void OnDestroy() override { OnRemove(); }

  // The creation and destruction steps; a derived class may replace either.
  virtual void OnCreate() {
    if (!HasInstance()) instance = static_cast<T*>(this);
  }
  virtual void OnRemove() { Destroy(); }

  static T* Instance() {
    if (!HasInstance()) {
      instance = FindActive();
      if (!HasInstance()) instance = FindObjectOfTypeInScene();
    }
    return Live(instance.get());
  }
  static bool HasInstance() { return Live(instance.get()) != nullptr; }

  // Gives up the instance when it is this component.
  void Destroy() {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

  static T* FindObjectOfTypeInScene() { return Brenvik3::FindObjectOfTypeInScene<T>(); }

 private:
  static T* Live(T* t) { return t && !t->IsDestroyRequested() ? t : nullptr; }
  // The first component of type T on an active object of the loaded scenes.
  static T* FindActive() {
    engine::World* w = engine::World::current();
    if (!w) return nullptr;
    for (engine::GameObject* root : w->roots()) {
      if (!root || !root->activeInHierarchy()) continue;
      if (T* found = Live(root->template GetComponentInChildren<T>(false))) return found;
    }
    return nullptr;
  }
};

}  // namespace Brenvik3
