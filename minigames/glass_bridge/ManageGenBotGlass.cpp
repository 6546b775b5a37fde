/*
 * Switches off the rivals beyond the level's count, a short while after the scene starts. Start
 * has to store the count before Trim runs, because Trim compares the number of tagged bots with
 * it.
 */
#include "minigames/glass_bridge/ManageGenBotGlass.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

void ManageGenBotGlass::Start() {
  numOfBot = BrenvikHandle::SetupLevelData(UserData::Instance()).numOfBot;
  StartRoutine(Trim());
}

engine::Routine ManageGenBotGlass::Trim() {
  co_await engine::NextFrame();
  co_await engine::Wait(0.5);
  std::vector<engine::Ref<engine::GameObject>> bots;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("bot")) bots.emplace_back(go);
  // With 12 bots and a count of 8, extra is 4 and the first four go, 0.1 s apart. Zero or a
  // negative result skips the loop.
  const int extra = static_cast<int>(bots.size()) - numOfBot;
  engine::Log::Error("+++++++++++++++" + std::to_string(extra));
  for (int i = 0; i < extra; ++i) {
    if (i > 0) co_await engine::Wait(0.1);
    engine::GameObject* bot = bots[static_cast<std::size_t>(i)].get();
    if (bot && bot->activeSelf()) bot->SetActive(false);
  }
}

}  // namespace Brenvik3
