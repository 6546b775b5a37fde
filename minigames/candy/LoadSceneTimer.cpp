/*
 * Counts frame time until it passes delayTimer, then makes one attempt: the level picks a set-up
 * and ShowSetUp swaps it in. ShowSetUp is a free function shared with the doorway trigger.
 */
#include "minigames/candy/LoadSceneTimer.h"

#include "core/root/GameManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace candy {

void ShowSetUp(engine::GameObject* lobby, const std::array<engine::Ref<engine::GameObject>, 6>& candies, int index) {
  if (lobby) lobby->SetActive(false);
  if (index >= 0 && index < 6 && candies[static_cast<std::size_t>(index)])
    candies[static_cast<std::size_t>(index)]->SetActive(true);
}

void LoadSceneTimer::Start() {
  if (lobby) lobby->SetActive(true);
  for (auto& c : candies)
    if (c) c->SetActive(false);
}

void LoadSceneTimer::Update() {
  timeElapsed += engine::Time::deltaTime();
  if (done_ || !(timeElapsed > delayTimer)) return;
  done_ = true;
  const int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  if (level < 0) return;
  // Level 0 draws from set-ups 0 to 2, higher levels from 3 to 5.
  const int index = level == 0 ? engine::Random::RangeInclusive(0, 2) : engine::Random::RangeInclusive(3, 5);
  ShowSetUp(lobby.get(), candies, index);
}

}  // namespace candy
