/*
 * Draws a set-up by level on entry: any of the six at level 0, 3 to 5 above it, and none below.
 */
#include "minigames/candy/LoadSceneTrigger.h"

#include "core/root/GameManager.h"
#include "engine/core/Random.h"
#include "minigames/candy/LoadSceneTimer.h"

namespace candy {

void LoadSceneTrigger::OnTriggerEnter(engine::Collider*) {
  const int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  if (level < 0) return;
  const int index = level == 0 ? engine::Random::RangeInclusive(0, 5) : engine::Random::RangeInclusive(3, 5);
  ShowSetUp(lobby.get(), candies, index);
}

}  // namespace candy
