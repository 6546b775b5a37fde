#pragma once
// Puts the 24 bots on distinct spawn locations, never on the player's own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace team_up {

class TeamUp_SpawnPlayer : public engine::Behaviour {
 public:
  static constexpr int kLocations = 35;
  static constexpr int kPlayerLocation = 22;

  static inline engine::Ref<TeamUp_SpawnPlayer> instance;
  engine::Prefab bot;
  std::vector<engine::Ref<engine::Transform>> locations;
  std::vector<engine::Ref<engine::GameObject>> alivePlayer;
  std::vector<int> spawned = std::vector<int>(kLocations + 1, -1);

  void Awake() override { instance = this; }
  void Start() override;
};

}  // namespace team_up
