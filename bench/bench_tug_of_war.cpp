// The tug of war's busiest frame, headless: the ending after a loss, with the losers' hanging
// figures and the pullers who fell dropping into the gap, the monsters walking to them, the
// winners cheering and the camera moving; the game's own work and the physics, one fixed step.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/tug_of_war/G8_CharacterFall.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_MatchManager.h"
#include "minigames/tug_of_war/G8_PlayerController.h"

namespace {

using namespace tug_of_war;
using engine::Vector3;

struct Faller {
  engine::Transform* t;
  engine::Rigidbody* body;
  G8_PlayerController* pc;
  Vector3 start;
};

struct Walker {
  Brenvik3::Dudur_Grumbo_manager* m;
  Vector3 start;
};

// Everyone back up in the air over the gap, falling again; the monsters back at their start.
void Again(std::vector<Faller>& fallers, std::vector<Walker>& walkers) {
  for (Faller& f : fallers) {
    f.t->SetPosition(f.start);
    f.body->SetVelocity(Vector3::zero);
    f.pc->isDie = false;
  }
  for (Walker& w : walkers) {
    w.m->transform()->SetPosition(w.start);
    w.m->isEating = false;
    w.m->isHunting = true;
  }
}

void BM_TugEndingFrame(benchmark::State& state) {
  bench::StartFresh();
  engine::World world;
  bench::PassLoading(world);
  world.LoadSceneNow("TugOfWar_Reskin_2");
  world.RunSeconds(5.5, 1.0f / 50);
  G8_GameManager* gm = G8_GameManager::Ins.get();
  G8_MatchManager* match = G8_MatchManager::Ins.get();
  if (!gm || !match) {
    state.SkipWithError("no tug of war in the scene");
    return;
  }
  gm->StarGame();
  world.Step(1.0f / 50);
  std::vector<Faller> fallers;
  for (int k = 0; k < 3; ++k) {
    G8_PlayerController* p = match->teamAnims[static_cast<std::size_t>(k)].get();
    p->Falling();
    fallers.push_back({p->transform(), p->GetComponent<engine::Rigidbody>(), p, Vector3(p->transform()->position().x, 6,
                                                                                          16.0f + static_cast<float>(k))});
  }
  std::vector<G8_CharacterFall*> figures;
  engine::Transform* rope = match->myHangingRope.get();
  // The decision, the blade, the figures letting go.
  world.Step(1.0f / 50);
  for (int k = 0; k < rope->childCount(); ++k)
    if (auto* f = rope->GetChild(k)->gameObject()->GetComponent<G8_CharacterFall>()) figures.push_back(f);
  world.RunSeconds(1.5, 1.0f / 50);
  if (!G8_Guillotine::Ins || !G8_Guillotine::Ins->finishGuillotine || !gm->isEndGame) {
    state.SkipWithError("the blade did not fall");
    return;
  }
  for (G8_CharacterFall* f : figures)
    fallers.push_back({f->transform(), f->rb.get(), f->anim.get(), f->transform()->position()});
  world.RunSeconds(1.0, 1.0f / 50);  // the monsters set off
  std::vector<Walker> walkers;
  for (auto& m : gm->listGrumbo) walkers.push_back({m.get(), m->transform()->position()});
  Again(fallers, walkers);
  int frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 50);
    if (++frames % 120 == 0) {
      state.PauseTiming();
      Again(fallers, walkers);
      state.ResumeTiming();
    }
  }
  for (Walker& w : walkers)
    if (!w.m->isHunting) state.SkipWithError("a monster is not walking");
  state.counters["fallers"] = static_cast<double>(fallers.size());
  state.counters["monsters"] = static_cast<double>(walkers.size());
}
BENCHMARK(BM_TugEndingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
