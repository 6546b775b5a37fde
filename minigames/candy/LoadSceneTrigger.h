#pragma once
// Swaps the lobby for a candy set-up when anything walks into its volume.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace candy {

class LoadSceneTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lobby;
  std::array<engine::Ref<engine::GameObject>, 6> candies{};

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace candy
