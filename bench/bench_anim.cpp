// A crowd's animation: 35 humanoids stepping their animators, with a state change somewhere
// in the crowd every frame, and the cost of building one humanoid.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/ActiveRagdoll.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

struct Crowd {
  World world;
  std::vector<Animator*> animators;
  Crowd() {
    for (int i = 0; i < 35; ++i) {
      HumanoidLook look;
      look.hairStyle = i % Humanoid::kHairStyles;
      Humanoid* h = Humanoid::Build(nullptr, look);
      h->gameObject()->transform()->SetPosition(Vector3(static_cast<float>(i % 7), 0, static_cast<float>(i / 7)));
      animators.push_back(h->animator());
    }
  }
};

void BM_CrowdAnimationFrame(benchmark::State& state) {
  Crowd crowd;
  const char* states[] = {"Run", "Idle_InGame", "Win", "Dance"};
  int frame = 0;
  for (auto _ : state) {
    Animator* a = crowd.animators[static_cast<std::size_t>(frame % 35)];
    for (const char* s : states) a->SetBool(s, false);
    a->SetBool(states[(frame / 35) % 4], true);
    crowd.world.Step(1.0f / 60.0f);
    ++frame;
  }
}
BENCHMARK(BM_CrowdAnimationFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildHumanoid(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    Humanoid* h = Humanoid::Build(nullptr);
    state.PauseTiming();
    DestroyImmediate(h->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildHumanoid)->Unit(benchmark::kMicrosecond);

// One fixed step of 25 active ragdolls standing on a floor: the drives' targets from the
// animated copies, then the physics step.
void BM_FixedStep25ActiveRagdolls(benchmark::State& state) {
  World world;
  auto* floor = GameObject::Create("Floor");
  floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
  floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
  for (int i = 0; i < 25; ++i) {
    ActiveRagdoll* r = ActiveRagdoll::Build(nullptr);
    r->gameObject()->transform()->SetPosition(Vector3(static_cast<float>(i % 5) * 1.5f, 0, static_cast<float>(i / 5) * 1.5f));
    r->animator()->SetBool("Run", true);
  }
  world.RunFrames(10, 0.02f);
  for (auto _ : state) world.Step(0.02f);  // one frame of 0.02 s runs exactly one fixed step
}
BENCHMARK(BM_FixedStep25ActiveRagdolls)->Unit(benchmark::kMicrosecond);

}  // namespace
