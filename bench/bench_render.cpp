// The CPU side of a 3D frame: building the render list of 200 objects for one camera.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// 40 characters of five parts each (200 renderers), a quarter of them outlined.
struct Scene {
  World world;
  // The forty "Person" transforms, not their parts: moving a root carries its five children along.
  // The pointers are borrowed from the objects and stay usable only while those objects live.
  std::vector<Transform*> roots;
  Scene() {
    Screen::SetSize(540, 960);
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition(Vector3(0, 8, -14));
    cam->transform()->SetEulerAngles(Vector3(25, 0, 0));
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    const PrimitiveType parts[5] = {PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Capsule, PrimitiveType::Cube};
    for (int i = 0; i < 40; ++i) {
      auto* root = GameObject::Create("Person");
      // Rows of eight: i = 0 stands at x -5, z 0, and i = 39 at x 5.5, z 6.
      root->transform()->SetPosition(Vector3(static_cast<float>(i % 8) * 1.5f - 5, 0, static_cast<float>(i / 8) * 1.5f));
      roots.push_back(root->transform());
      for (int p = 0; p < 5; ++p) {
        auto* part = Primitives::Create(parts[p], "Part", root->transform());
        part->transform()->SetLocalPosition(Vector3(0, 0.4f * p, 0));
        part->GetComponent<MeshRenderer>()->material()->color = Color(0.2f * p, 0.5f, 1 - 0.2f * p, 1);
        // Only the first part of every fourth person gets an outline, so ten of the 200 parts
        // carry one.
        if (i % 4 == 0 && p == 0) part->AddComponent<Outline>();
      }
    }
  }
};

// Calls Build() directly and never steps the world, so no other frame work is timed. The loop that
// moves the roots is inside the timing.
void BM_RenderListBuild200(benchmark::State& state) {
  Scene scene;
  RenderSystem& rs = scene.world.GetSystem<RenderSystem>();
  float t = 0;
  for (auto _ : state) {
    // Everyone moves every frame, as in a race: no cached matrix survives.
    t += 0.016f;
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
      Vector3 p = scene.roots[i]->localPosition();
      // Computed from t afresh, so the height stays within 0.1 of zero however many iterations
      // run; adding i puts neighbours out of phase.
      p.y = 0.1f * std::sin(t + static_cast<float>(i));
      scene.roots[i]->SetLocalPosition(p);
    }
    const RenderList& list = rs.Build();
    benchmark::DoNotOptimize(list.cameras[0].opaque.data());
  }
  state.counters["meshes"] = static_cast<double>(rs.list().meshCount());
}
BENCHMARK(BM_RenderListBuild200);

// The counterpart with no transform written between builds; its gap to the moving case includes
// the sine and position writes there.
void BM_RenderListBuild200Still(benchmark::State& state) {
  Scene scene;
  RenderSystem& rs = scene.world.GetSystem<RenderSystem>();
  for (auto _ : state) {
    const RenderList& list = rs.Build();
    benchmark::DoNotOptimize(list.cameras[0].opaque.data());
  }
}
BENCHMARK(BM_RenderListBuild200Still);

}  // namespace
