// A home frame while a full piggy bank of coins falls and settles: every coin is a rigid body
// in the glass box.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include "app/scenes/GameScenes.h"
#include "core/save/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/PiggyBankControl.h"

namespace {

// The most a season's savings hold: every day but the last won, 200 coins a day.
constexpr int kFullSavings = 10 * 200;

// The whole pile dropped at once: a loose column of coins over the drop point.
void DropFullPile(PiggyBankControl& pile) {
  pile.DeleteData();
  const engine::Vector3 top = pile.pos_init->position();
  MoneyInPiggyBank stored;
  const int coins = PiggyBankControl::CoinsFor(kFullSavings);
  for (int k = 0; k < coins; ++k) {
    Money_Data d;
    d.pos = {top.x + 0.06f * static_cast<float>(k % 5 - 2), top.y + 0.035f * static_cast<float>(k / 5),
             top.z + 0.05f * static_cast<float>(k % 3 - 1)};
    d.euler = {static_cast<float>(k * 37 % 360), static_cast<float>(k * 53 % 360), static_cast<float>(k * 71 % 360)};
    stored.moneys.push_back(d);
  }
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, engine::ToJsonText(stored));
  pile.load_and_init();
}

// The home of a player past the first day (day 0 would empty the pile when home shows), its
// own drop stopped; null (and the benchmark skipped) without a piggy bank.
PiggyBankControl* OpenHome(engine::World& world, benchmark::State& state) {
  bench::PassLoading(world);
  DataManager::ins->gameSave.level = 1;
  world.LoadSceneNow("Form_Home_reskin_2");
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  PiggyBankControl* pile = PiggyBankControl::instance.get();
  if (!pile || !pile->pos_init) {
    state.SkipWithError("no piggy bank at home");
    return nullptr;
  }
  pile->StopSpawn();
  return pile;
}

void BM_FrameOfHomeWithAFullPileSettling(benchmark::State& state) {
  bench::StartFresh("/tmp/tollivex-bench-piggybank");
  engine::World world;
  PiggyBankControl* pile = OpenHome(world, state);
  if (!pile) return;
  DropFullPile(*pile);
  int frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60);
    // The pile is down and held still two seconds after the drop; a second later it falls again.
    if (++frames == 180) {
      state.PauseTiming();
      DropFullPile(*pile);
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["coins"] = static_cast<double>(pile->moneys.size());
}
BENCHMARK(BM_FrameOfHomeWithAFullPileSettling)->Unit(benchmark::kMicrosecond);

// A returning player's home with a full pile, dropped as the home screen drops it and stored
// at rest: the coins are held still and cost next to nothing.
void BM_FrameOfHomeWithASavedPile(benchmark::State& state) {
  bench::StartFresh("/tmp/tollivex-bench-piggybank");
  engine::World world;
  PiggyBankControl* pile = OpenHome(world, state);
  if (!pile) return;
  pile->DeleteData();
  // As the home screen fills it: one coin every 0.12 s, saved three seconds after the last.
  const int coins = PiggyBankControl::CoinsFor(kFullSavings);
  pile->SpawnMoney(static_cast<float>(coins) * 0.12f, 0.12f);
  while (pile->isSpawning()) world.Step(1.0f / 60);
  world.LoadSceneNow("Form_Home_reskin_2");
  world.RunSeconds(3);  // the stored pile is held two seconds after it is back
  pile = PiggyBankControl::instance.get();
  int atStart = 0;
  for (auto& coin : pile->moneys)
    if (auto* body = coin ? coin->GetComponent<engine::Rigidbody>() : nullptr; body && body->isKinematic()) ++atStart;
  state.counters["at_start"] = atStart;
  for (auto _ : state) world.Step(1.0f / 60);
  int still = 0;
  for (auto& coin : pile->moneys)
    if (auto* body = coin ? coin->GetComponent<engine::Rigidbody>() : nullptr; body && body->isKinematic()) ++still;
  state.counters["coins"] = static_cast<double>(pile->moneys.size());
  state.counters["still"] = still;
}
BENCHMARK(BM_FrameOfHomeWithASavedPile)->Unit(benchmark::kMicrosecond);

}  // namespace
