// The engine's own cost: the frame loop, prefab copies and saving a record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/JsonRecord.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

Routine Ticker(int* counter) {
  while (true) {
    ++*counter;
    co_await NextFrame();
  }
}

void BM_FrameWith2000UpdatesAndRoutines(benchmark::State& state) {
  World world;
  int ticks = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string name = "spinner";
    name += std::to_string(i);
    auto* s = GameObject::Create(name)->AddComponent<Spinner>();
    s->StartRoutine(Ticker(&ticks));
  }
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWith2000UpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy50ObjectPrefab(benchmark::State& state) {
  World world;
  Prefab prefab("Crowd", [] {
    auto* root = GameObject::Create("Crowd");
    for (int i = 0; i < 49; ++i) GameObject::Create("Member", root->transform())->AddComponent<Spinner>();
    return root;
  });
  for (auto _ : state) {
    GameObject* copy = Instantiate(prefab);
    Destroy(copy);
    world.Step(1.0f / 60);
  }
}
BENCHMARK(BM_InstantiateAndDestroy50ObjectPrefab)->Unit(benchmark::kMicrosecond);

// A record the size of a saved game: thirty fields, 16 skins, 11 challenge records.
struct SkinRecord {
  int id = 0;
  std::string keyID = "hair_00";
  bool isUnlock = false;
  int amountVideAds = 0;
};
TOLLIVEX_RECORD(SkinRecord, id, keyID, isUnlock, amountVideAds)

struct ChallengeRecord {
  int id = 0;
  std::string keyID = "RedLightGreenLight_reskin";
  bool isUnlock = false;
  int level = 0;
  int victoryAllCount = 0;
  std::vector<int> listWinMinigame = {0, 0, 0, 0, 0};
};
TOLLIVEX_RECORD(ChallengeRecord, id, keyID, isUnlock, level, victoryAllCount, listWinMinigame)

struct SaveRecord {
  int a1 = 80, a2 = 80, a3 = 1, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0, a9 = 0, a10 = 0;
  int b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, b7 = 0, b8 = 0, b9 = 0, b10 = 0;
  std::string c1 = "27/12/2026 10:00:00", c2 = "27/12/2026 10:00:00";
  bool d1 = false, d2 = true, d3 = false;
  std::vector<int> listWinMinigame = std::vector<int>(11, 0);
  std::vector<SkinRecord> hair = std::vector<SkinRecord>(12);
  std::vector<SkinRecord> body = std::vector<SkinRecord>(4);
  std::vector<ChallengeRecord> minigames = std::vector<ChallengeRecord>(11);
};
TOLLIVEX_RECORD(SaveRecord, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, c1,
                c2, d1, d2, d3, listWinMinigame, hair, body, minigames)

void BM_SaveRecordToJson(benchmark::State& state) {
  SaveRecord r;
  for (auto _ : state) benchmark::DoNotOptimize(ToJsonText(r));
}
BENCHMARK(BM_SaveRecordToJson)->Unit(benchmark::kMicrosecond);

void BM_LoadRecordFromJson(benchmark::State& state) {
  std::string text = ToJsonText(SaveRecord{});
  for (auto _ : state) {
    SaveRecord r;
    benchmark::DoNotOptimize(FromJsonText(text, r));
  }
}
BENCHMARK(BM_LoadRecordFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace
