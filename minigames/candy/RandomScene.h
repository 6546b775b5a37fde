#pragma once
// Places a candy of a random shape at once, with no box choice, and shows the controller.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace candy {

class RandomScene : public engine::Behaviour {
 public:
  std::array<engine::Prefab, 6> candies{};
  static inline int ran = 0;
  engine::Ref<engine::GameObject> controller;

  void Start() override;
};

}  // namespace candy
