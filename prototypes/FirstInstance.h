#pragma once
// Base of the test scene's single-instance stubs: the first one made keeps `ins`; a newcomer
// while it lives removes its own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace prototypes {

template <class T>
class FirstInstance : public engine::Behaviour {
 public:
  static inline engine::Ref<T> ins;

  void Awake() override {
    if (ins && ins.get() != this) {
      engine::Destroy(gameObject());
      return;
    }
    ins = static_cast<T*>(this);
  }
};

}  // namespace prototypes
