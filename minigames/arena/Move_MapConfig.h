#pragma once
// The arena's spawn map: three parents whose children are the enemy spawn nodes, the wander
// nodes and the player's start nodes, each shuffled once when the map is made.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace arena {

class Move_MapConfig : public engine::Behaviour {
 public:
  static inline engine::Ref<Move_MapConfig> Ins;

  engine::Ref<engine::Transform> Node_Start;
  engine::Ref<engine::Transform> Node_AI;
  engine::Ref<engine::Transform> Node_Player;
  std::vector<engine::Ref<engine::Transform>> List_Start;
  std::vector<engine::Ref<engine::Transform>> List_AI;
  std::vector<engine::Ref<engine::Transform>> List_PlayerStart;

  void Awake() override;
  void RandomNode();
};

}  // namespace arena
