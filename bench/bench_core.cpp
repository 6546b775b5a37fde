// The engine's own cost: the frame loop and prefab copies (saving: bench_save).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The update is a single addition, so the figure is nearly all the engine's dispatch.
struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

// Counts before it yields, so each resume adds one. It never finishes, which keeps all 2000
// routines alive for every timed frame.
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
  // One untimed step takes the first frame's start-up work out of the figure.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWith2000UpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

// The root and its 49 members make the 50 objects. The step is timed too, because Destroy only
// requests the removal and the frame carries it out.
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

}  // namespace
