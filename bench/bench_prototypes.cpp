// The scene-dressing helper's placement (linear in copies and in points) and a fish-scene frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "prototypes/InitManager.h"
#include "prototypes/scenes/PrototypeScenes.h"

namespace {

// `copies` empty objects along a zigzag of `points` points; the copies are removed untimed.
void BM_InitManagerPlace(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const int points = static_cast<int>(state.range(1));
  engine::Log::SetStderr(false);
  engine::SceneRegistry::Register("ProtoBenchEmpty", 9101, [] {});
  engine::World world;
  std::vector<engine::Vector3> path;
  for (int i = 0; i < points; ++i) path.emplace_back(static_cast<float>(i % 2) * 3, 0, static_cast<float>(i) * 2);
  const engine::Prefab prefab("Copy", [] { return engine::GameObject::Create("Copy"); });
  for (auto _ : state) {
    engine::GameObject* holder = nullptr;
    {
      engine::BatchScope batch(&world);
      holder = engine::GameObject::Create("Queue");
      auto* line = holder->AddComponent<prototypes::InitManager>();
      line->points = path;
      line->prefab = prefab;
      line->soLuong_prefab = copies;
    }
    state.PauseTiming();
    world.LoadSceneNow("ProtoBenchEmpty");
    state.ResumeTiming();
  }
  engine::Log::SetStderr(true);
  state.counters["per_copy"] = benchmark::Counter(copies, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_InitManagerPlace)->Args({200, 20})->Args({2000, 20})->Args({200, 2000})->Unit(benchmark::kMicrosecond);

// One frame of the fish scene with the fish swimming.
void BM_FishSceneFrame(benchmark::State& state) {
  engine::World world;
  {
    engine::BatchScope batch(&world);
    prototypes::BuildFishScene();
  }
  world.RunFrames(10, 1.0f / 90.0f);
  for (auto _ : state) world.Step(1.0f / 90.0f);
}
BENCHMARK(BM_FishSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
