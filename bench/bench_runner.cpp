// The busiest frame of the obstacle runner, headless: the player and fourteen bots running on
// their controllers with look-ahead rays and ground tests, every trap spinning and sliding;
// the game's own work and the physics, one fixed step a frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/root/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/runner/Craft_BotControl.h"
#include "minigames/runner/Craft_GameManager.h"
#include "minigames/runner/Craft_PlayerController.h"

namespace {

using namespace runner;

struct Start {
  engine::Ref<Craft_BotControl> bot;
  engine::Vector3 at;
};

// Everyone back at the start, alive and running again.
void Restart(Craft_PlayerController* me, const std::vector<Start>& crowd) {
  me->transform()->SetPosition(engine::Vector3::zero);
  for (const Start& s : crowd) {
    Craft_BotControl* b = s.bot.get();
    b->transform()->SetPosition(s.at);
    b->_isDead = false;
    b->isWin = false;
    b->isCanMove = true;
    b->velocity = engine::Vector3::zero;
    b->impact = engine::Vector3::zero;
    b->tran_Rotate->SetLocalEulerAngles(engine::Vector3::zero);
    b->_direction = engine::Vector3::forward;
    b->controller->SetEnabled(true);
  }
}

void BM_RunnerFrameFifteenRunning(benchmark::State& state) {
  bench::StartFresh();
  engine::World world;
  bench::PassLoading(world);
  GameManager::ins->levelMinigame = 1;  // the course with fourteen bots
  world.LoadSceneNow("Quelmar_ios");
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 50);
  Craft_GameManager* gm = Craft_GameManager::Ins.get();
  Craft_PlayerController* me = Craft_PlayerController::Ins.get();
  if (!gm || !me) {
    state.SkipWithError("no runner in the scene");
    return;
  }
  std::vector<Start> crowd;
  for (engine::GameObject* root : world.roots())
    if (root)
      for (auto* b : root->GetComponentsInChildren<Craft_BotControl>()) crowd.push_back({b, b->transform()->position()});
  gm->StartGame();
  gm->timeValue = 1e9f;  // the clock never runs out here
  engine::Input::PushPointerDown(engine::Vector2(540, 1200));
  world.Step(1.0f / 50);
  int steps = 0, running = 0, samples = 0;
  for (auto _ : state) {
    world.Step(1.0f / 50);
    if (++steps % 25 == 0) {
      state.PauseTiming();
      for (const Start& s : crowd) running += !s.bot->_isDead && s.bot->isCanMove;
      ++samples;
      Restart(me, crowd);
      world.Step(1.0f / 50);
      state.ResumeTiming();
    }
  }
  state.counters["bots"] = static_cast<double>(crowd.size());
  if (samples) state.counters["bots_running"] = static_cast<double>(running) / samples;
}
BENCHMARK(BM_RunnerFrameFifteenRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
