// One frame of the glass bridge's free mode, headless: the player walking on the stick, seven
// rivals walking, jumping and falling across the bridge, the monsters on their paths.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/scenes/GameScenes.h"
#include "core/root/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/ManageBotGlass.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/ManageUIGlass.h"

namespace {

using namespace Brenvik3;

void BM_GlassFreeModeFrame(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::DataFolder::Set("/tmp/tollivex-bench");
  engine::PlayerPrefs::Reset();
  engine::PlayerPrefs::SetString("BrenvikTutorial", "glassTutComplete");
  app::RegisterGameScenes(app::ServiceObjects::Without);
  engine::World world;
  world.LoadSceneNow("Form_Loading");
  world.RunSeconds(10);
  if (GameManager::ins) GameManager::ins->levelMinigame = 4;
  world.LoadSceneNow("BrenvikBothPlayMode");
  world.RunFrames(3);
  ManagePlayerGlass* player = ManagePlayerGlass::Instance();
  ManageUIGlass* hud = ManageUIGlass::Instance();
  if (!player || !hud || !player->joyControl) {
    state.SkipWithError("no glass player in the scene");
    return;
  }
  hud->On1stTouch();
  world.RunSeconds(2);
  hud->globalCountDown = 1e6f;  // the clock never runs out here
  const engine::Vector3 start = player->transform()->position();
  long frames = 0;
  for (auto _ : state) {
    // Walking round in a circle on the deck.
    const float a = static_cast<float>(frames++) * 0.02f;
    player->joyControl->input = engine::Vector2(std::sin(a), std::cos(a)) * 0.8f;
    world.Step(1.0f / 60);
    if ((player->transform()->position() - start).magnitude() > 3) {
      state.PauseTiming();
      player->transform()->SetPosition(start);
      state.ResumeTiming();
    }
    // Every 15 s of play the rivals start over, so that they keep crossing.
    if (frames % 900 == 0) {
      state.PauseTiming();
      for (auto* go : engine::GameObject::FindGameObjectsWithTag("bot"))
        if (auto* b = go->GetComponent<ManageBotGlass>()) {
          b->isGoal = false;
          b->OnPlayerRivive();
        }
      state.ResumeTiming();
    }
  }
  int active = 0;
  for (auto* go : engine::GameObject::FindGameObjectsWithTag("bot"))
    if (go->GetComponent<ManageBotGlass>()) ++active;
  state.counters["bots"] = active;
}
BENCHMARK(BM_GlassFreeModeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
