#pragma once
// Dresses a hanging rope's figures, when the rope is shown, in the hair of the pullers they
// stand for: fallen pullers are passed over, and a puller left out of the team hides its
// figure.
#include <vector>

#include "engine/core/Component.h"

namespace tug_of_war {

class G8_PlayerController;

class G8_HairManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> characterFalling;  // the figures' hair parents
  std::vector<engine::Ref<engine::GameObject>> characterFallGO;   // the figures
  std::vector<engine::Ref<G8_PlayerController>> mappingCharacters;

  void OnEnable() override;
};

}  // namespace tug_of_war
