// The circles game's busiest frame, headless: 24 bots on agents crowding the circles, the player
// running, the circles moving and resizing, one fixed step a frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include <cmath>

#include "app/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/team_up/TeamUp_DynamicJoystick.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_UIManager.h"

namespace {

using namespace team_up;

struct Circles {
  engine::World world;
  TeamUp_GameManager* gm = nullptr;
  int frame = 0;

  Circles() {
    bench::StartFresh();
    bench::PassLoading(world);
    world.LoadSceneNow("Scene_TeamUp1");
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    gm = TeamUp_GameManager::instance.get();
    if (!gm) return;
    gm->Onclick_TapToReady();
    // Into the wave, while the circles still shrink towards their size.
    for (int i = 0; i < 220; ++i) Drive();
  }
  void Drive() {
    const float a = 0.05f * static_cast<float>(frame++);
    if (auto* ui = TeamUp_UIManager::instance.get(); ui && ui->realJoystick)
      ui->realJoystick->input = engine::Vector2(std::cos(a), std::sin(a));
    // The wave never ends: the crowd keeps fighting for places.
    if (auto* ui = TeamUp_UIManager::instance.get()) ui->tt = 14;
    world.Step(0.02f);
  }
};

void BM_TeamUpBusiestFrame(benchmark::State& state) {
  Circles c;
  if (!c.gm) {
    state.SkipWithError("no circles game");
    return;
  }
  for (auto _ : state) c.Drive();
}
BENCHMARK(BM_TeamUpBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
