// How the engine's bookkeeping grows with the number of objects. Each case runs at two sizes
// (N and 10 N); "per_object" is the time divided by the number of objects, so a linear cost
// shows the same per_object figure at both sizes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Idle : Behaviour {
  int starts = 0;
  void Start() override { ++starts; }
};

void PerObject(benchmark::State& state, int n) {
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// Loading an empty scene over one of n root objects, each with a behaviour.
void BM_SceneUnloadManyRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SceneRegistry::Register("ScalingRoots", 9001, [n] {
    for (int i = 0; i < n; ++i) GameObject::Create("Root")->AddComponent<Idle>();
  });
  SceneRegistry::Register("ScalingEmpty", 9002, [] {});
  World world;
  for (auto _ : state) {
    state.PauseTiming();
    world.LoadSceneNow("ScalingRoots");
    world.Step(kDt);
    state.ResumeTiming();
    world.LoadSceneNow("ScalingEmpty");
  }
  PerObject(state, n);
}
BENCHMARK(BM_SceneUnloadManyRoots)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// n objects made in a frame and destroyed at once, before any of them has had its Start.
void BM_DestroyBeforeStart(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  std::vector<GameObject*> made;
  for (auto _ : state) {
    state.PauseTiming();
    world.Step(kDt);  // clears out the last round
    made.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Fresh");
      go->AddComponent<Idle>();
      made.push_back(go);
    }
    state.ResumeTiming();
    for (GameObject* go : made) DestroyImmediate(go);
  }
  PerObject(state, n);
}
BENCHMARK(BM_DestroyBeforeStart)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The same, with the destruction asked for in the frame and carried out at its end.
void BM_DestroyBeforeStartDeferred(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  std::vector<GameObject*> made;
  for (auto _ : state) {
    state.PauseTiming();
    made.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Fresh");
      go->AddComponent<Idle>();
      made.push_back(go);
    }
    state.ResumeTiming();
    for (GameObject* go : made) Destroy(go);
    world.Step(kDt);
  }
  PerObject(state, n);
}
BENCHMARK(BM_DestroyBeforeStartDeferred)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// One parent with n children; every child is destroyed, one call each.
void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  GameObject* parent = GameObject::Create("Parent");
  std::vector<GameObject*> kids;
  for (auto _ : state) {
    state.PauseTiming();
    kids.clear();
    for (int i = 0; i < n; ++i) kids.push_back(GameObject::Create("Child", parent->transform()));
    world.Step(kDt);
    state.ResumeTiming();
    for (GameObject* k : kids) Destroy(k);
    world.Step(kDt);
  }
  PerObject(state, n);
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The same children destroyed at once, in a row.
void BM_DestroyImmediateChildrenOfOneParent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  GameObject* parent = GameObject::Create("Parent");
  std::vector<GameObject*> kids;
  for (auto _ : state) {
    state.PauseTiming();
    world.Step(kDt);
    kids.clear();
    for (int i = 0; i < n; ++i) kids.push_back(GameObject::Create("Child", parent->transform()));
    state.ResumeTiming();
    for (GameObject* k : kids) DestroyImmediate(k);
  }
  PerObject(state, n);
}
BENCHMARK(BM_DestroyImmediateChildrenOfOneParent)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// n falling boxes are added and built in one fixed step, then all removed again.
void BM_PhysicsAddAndRemoveBodies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  PhysicsSystem& phys = world.GetSystem<PhysicsSystem>();
  std::vector<GameObject*> boxes;
  for (auto _ : state) {
    state.PauseTiming();
    world.Step(kDt);
    state.ResumeTiming();
    boxes.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Box");
      go->transform()->SetPosition(Vector3(float(i % 100) * 2.0f, 1.0f + float(i / 100) * 2.0f, 0));
      go->AddComponent<BoxCollider>();
      go->AddComponent<Rigidbody>();
      boxes.push_back(go);
    }
    phys.OnFixedStep(0.02f);
    for (GameObject* go : boxes) DestroyImmediate(go);
    phys.EnsureBuilt();
  }
  PerObject(state, n);
}
BENCHMARK(BM_PhysicsAddAndRemoveBodies)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Static colliders stay; n bodies come and go among them.
void BM_PhysicsAddAndRemoveBodiesAmongStatics(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  PhysicsSystem& phys = world.GetSystem<PhysicsSystem>();
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("Tile");
    go->transform()->SetPosition(Vector3(float(i % 100) * 2.0f, -1.0f, float(i / 100) * 2.0f));
    go->AddComponent<BoxCollider>();
  }
  phys.OnFixedStep(0.02f);
  std::vector<GameObject*> boxes;
  for (auto _ : state) {
    state.PauseTiming();
    world.Step(kDt);
    state.ResumeTiming();
    boxes.clear();
    for (int i = 0; i < n / 10; ++i) {
      GameObject* go = GameObject::Create("Box");
      go->transform()->SetPosition(Vector3(float(i % 100) * 2.0f, 3.0f, float(i / 100) * 2.0f));
      go->AddComponent<SphereCollider>();
      go->AddComponent<Rigidbody>();
      boxes.push_back(go);
      phys.EnsureBuilt();
    }
    for (GameObject* go : boxes) {
      DestroyImmediate(go);
      phys.EnsureBuilt();
    }
  }
  PerObject(state, n);
}
BENCHMARK(BM_PhysicsAddAndRemoveBodiesAmongStatics)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A canvas with n/10 panels of ten images each.
std::vector<RectTransform*> BuildPanels(int n) {
  std::vector<RectTransform*> leaves;
  GameObject* canvas = CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int p = 0; p < n / 10; ++p) {
    GameObject* panel = CreateUIObject("Panel", canvas->transform());
    RT(panel)->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    RT(panel)->SetSizeDelta(Vector2(200, 40));
    RT(panel)->SetAnchoredPosition(Vector2(float(p % 5) * 210.0f + 100, -20.0f - float(p / 5 % 40) * 45.0f));
    for (int i = 0; i < 9; ++i) {
      GameObject* leaf = CreateUIObject("Leaf", panel->transform());
      RT(leaf)->SetAnchors(Vector2(0, 0), Vector2(0, 0));
      RT(leaf)->SetSizeDelta(Vector2(18, 18));
      RT(leaf)->SetAnchoredPosition(Vector2(10.0f + 20.0f * i, 20));
      leaf->AddComponent<Image>();
      leaves.push_back(RT(leaf));
    }
  }
  return leaves;
}

// A frame of an interface of n elements where one small element moves.
void BM_UiFrameOneElementMoves(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  std::vector<RectTransform*> leaves = BuildPanels(n);
  world.RunFrames(2);
  RectTransform* mover = leaves[leaves.size() / 2];
  float x = 0;
  for (auto _ : state) {
    x = x > 20 ? 0 : x + 1;
    mover->SetAnchoredPosition(Vector2(10.0f + x, 20));
    world.Step(kDt);
  }
  PerObject(state, n);
}
BENCHMARK(BM_UiFrameOneElementMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame where nothing moves and the pointer rests.
void BM_UiFrameIdle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  BuildPanels(n);
  world.RunFrames(2);
  for (auto _ : state) world.Step(kDt);
  PerObject(state, n);
}
BENCHMARK(BM_UiFrameIdle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moving one element and reading back where one element stands, many times in a frame.
void BM_UiMoveAndReadBack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  std::vector<RectTransform*> leaves = BuildPanels(n);
  world.RunFrames(2);
  RectTransform* mover = leaves.front();
  RectTransform* reader = leaves.back();
  float x = 0;
  for (auto _ : state) {
    x = x > 20 ? 0 : x + 1;
    mover->SetAnchoredPosition(Vector2(10.0f + x, 20));
    benchmark::DoNotOptimize(reader->GetScreenRect());
    UiSystem::Find()->Build();
  }
  PerObject(state, n);
}
BENCHMARK(BM_UiMoveAndReadBack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A nest of n elements, each inside the one before and pinned to its top-left corner; the
// outermost is resized every frame, so every element moves.
void BM_UiResizeNest(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  GameObject* canvas = CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  Transform* parent = canvas->transform();
  RectTransform* outer = nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject* go = CreateUIObject("Box", parent);
    RT(go)->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    RT(go)->SetPivot(Vector2(0, 1));
    RT(go)->SetSizeDelta(Vector2(-0.1f, -0.1f));
    if (i % 10 == 9) go->AddComponent<Image>();
    if (!outer) outer = RT(go);
    parent = go->transform();
  }
  world.RunFrames(2);
  float w = 0;
  for (auto _ : state) {
    w = w > 20 ? 0 : w + 1;
    outer->SetSizeDelta(Vector2(-w, -w));
    UiSystem::Find()->Build();
  }
  PerObject(state, n);
}
BENCHMARK(BM_UiResizeNest)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
