// One frame of the red-light race with all twenty racers running, headless: the game's own
// work and the physics, with the vision cone cast and its mesh rebuilt.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include "app/scenes/GameScenes.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/red_light/AIConeDetection.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/MyPlayer.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace {

using namespace red_light;

// Everyone back behind the start line, running, under a green light that does not end.
void Restart(RedLightGreenLight* race) {
  for (std::size_t i = 0; i < race->listAllPlayer.size(); ++i) {
    PlayerBase* p = race->listAllPlayer[i].get();
    p->transform()->SetLocalPosition(engine::Vector3(-9.0f + static_cast<float>(i % 10) * 2.0f, 0,
                                                     -108.0f - static_cast<float>(i / 10) * 2.5f));
    if (p->AIPlayer) {
      p->AIPlayer->timeRun_AI = 1000;
      p->AIPlayer->timeIdle_AI = 0;
    }
  }
}

void BM_RaceFrameTwentyRunning(benchmark::State& state) {
  bench::StartFresh();
  engine::World world;
  bench::PassLoading(world);
  world.LoadSceneNow("RedLightGreenLight_reskin");
  for (int i = 0; i < 40; ++i) world.Step(1.0f / 50);
  RedLightGreenLight* race = RedLightGreenLight::Current();
  if (!race) {
    state.SkipWithError("no race in the scene");
    return;
  }
  Form_GamePlay* form = SceneManager::ins->form_GamePlay.get();
  form->isStartGame = true;
  race->myPlayer->isCanControl = true;
  race->doll->state = Doll_State::TurnOff;
  Restart(race);
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  for (int i = 0; i < 20; ++i) world.Step(1.0f / 50);
  int rays = 0;
  for (auto _ : state) {
    // One fixed step in every frame of 1/50 s.
    world.Step(1.0f / 50);
    if (race->myPlayer->localZ() > 40) {
      state.PauseTiming();
      Restart(race);
      world.Step(1.0f / 50);
      state.ResumeTiming();
    }
  }
  for (auto& p : race->listAllPlayer)
    if (p->isDead() || p->ani_Apply != Ani_State::Run) state.SkipWithError("a racer is not running");
  if (auto* cone = race->doll->GetComponentInChildren<AIConeDetection>()) rays = cone->m_iTrianglesMax / 2 + 1;
  state.counters["rays"] = rays;
}
BENCHMARK(BM_RaceFrameTwentyRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
