// The snow drop's busiest frame, headless: the whole floor, the player and nine bots running,
// eight balls falling onto their shadows, tiles breaking and doll heads rising, one fixed step.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include "app/scenes/GameScenes.h"
#include "core/hub/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/snow_drop/Sut_Dat_BotBehaviour.h"
#include "minigames/snow_drop/Sut_Dat_BotManager.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"

namespace {

using namespace sut_dat;

constexpr float kStep = 1.0f / 50;
constexpr int kSegment = 200;  // frames of play before the floor is laid again

// A fresh snow day, started, with the player running and never hit, and the controller's own
// spawners stopped so that the benchmark keeps the balls in the air itself.
Sut_Dat_GameController* Fresh(engine::World& world) {
  world.LoadSceneNow("SutDat_Reskin");
  for (int i = 0; i < 5; ++i) world.Step(kStep);
  Sut_Dat_GameController* c = Sut_Dat_GameController::instance.get();
  if (!c) return nullptr;
  c->START();
  c->StopAllRoutines();
  c->timeMove = 2;
  c->myPlayer->rigid->SetIsKinematic(true);
  c->myPlayer->myCollider->SetEnabled(false);
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  world.Step(kStep);
  return c;
}

int BallsInTheAir() {
  int n = 0;
  for (auto& b : Sut_Dat_ObjectPooler::instance->poolDictionary["ObjectDestroy"])
    if (b && b->activeSelf() && b->transform()->position().y > 0.01f) ++n;
  return n;
}

void BM_SnowDropBusiestFrame(benchmark::State& state) {
  bench::StartFresh("/tmp/tollivex-bench-snow");
  engine::World world;
  bench::PassLoading(world);
  Sut_Dat_GameController* c = Fresh(world);
  if (!c) {
    state.SkipWithError("no snow drop in the scene");
    return;
  }
  int frame = 0;
  double balls = 0, bodies = 0;
  for (auto _ : state) {
    // One ball every quarter of a second, each falling for two: eight in the air.
    if (frame % 12 == 0) c->SpawnSnowBall();
    world.Step(kStep);
    if (++frame == kSegment) {
      state.PauseTiming();
      frame = 0;
      engine::Input::PushPointerUp(engine::Vector2(540, 900));
      c = Fresh(world);
      state.ResumeTiming();
      if (!c) break;
    }
    if (frame == kSegment / 2) {
      state.PauseTiming();
      balls += BallsInTheAir();
      int alive = 1;
      for (auto& b : Sut_Dat_BotManager::instance->bots)
        if (b && !b->isDead) ++alive;
      bodies += alive;
      state.ResumeTiming();
    }
  }
  const double segments = static_cast<double>(state.iterations()) / kSegment;
  if (segments >= 1) {
    state.counters["balls_falling"] = balls / segments;
    state.counters["bodies_alive"] = bodies / segments;
  }
}
BENCHMARK(BM_SnowDropBusiestFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
