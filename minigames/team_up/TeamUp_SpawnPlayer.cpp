/*
 * Fills the arena at the start with the player in slot 0 of alivePlayer and bots in the slots
 * after it, each at a location of its own. The count comes from the manager's aliveCount, which
 * its Awake must have set by then.
 */
#include "minigames/team_up/TeamUp_SpawnPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"

namespace team_up {

void TeamUp_SpawnPlayer::Start() {
  alivePlayer.assign(kLocations, nullptr);
  if (TeamUp_Player* p = TeamUp_Player::instance.get()) alivePlayer[0] = p->gameObject();
  spawned[0] = kPlayerLocation;
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  // The count includes the player, so 25 bodies mean at most 24 bots. The cap keeps the index
  // inside alivePlayer.
  const int bodies = std::min(gm ? gm->aliveCount : TeamUp_GameManager::kBodies, kLocations);
  if (static_cast<int>(locations.size()) < kLocations) return;
  for (int i = 1; i < bodies; ++i) {
    int at = 0;
    // Draws again until the location is not yet in spawned. The player's location was entered
    // first, so no bot lands on it.
    do {
      at = engine::Random::RangeInclusive(0, kLocations - 1);
    } while (std::find(spawned.begin(), spawned.begin() + kLocations, at) != spawned.begin() + kLocations);
    spawned[static_cast<size_t>(i)] = at;
    engine::GameObject* go = engine::Instantiate(bot);
    if (!go) return;
    go->transform()->SetPositionAndRotation(locations[static_cast<size_t>(at)]->position(), engine::Quaternion::identity);
    alivePlayer[static_cast<size_t>(i)] = go;
  }
}

}  // namespace team_up
