// The candy's win frame, headless: every outer piece let loose and falling, one fixed step of
// the game's own work and the physics.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include "app/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/candy/CameraMoving.h"
#include "minigames/candy/Dranik_GameController_TachKeo.h"

namespace {

using candy::Dranik_GameController_TachKeo;

// The point is projected once, before either step, so press and release land on the same pixel
// even if the camera or the piece moves in between. Each half gets its own step, so a frame sees
// the press before the release arrives; one tap therefore advances the world by 0.04 s.
void Tap(engine::World& world, engine::Vector3 at) {
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(at);
  engine::Input::PushPointerDown(engine::Vector2(s.x, s.y));
  world.Step(1.0f / 50);
  engine::Input::PushPointerUp(engine::Vector2(s.x, s.y));
  world.Step(1.0f / 50);
}

void BM_CandyWinFrameOuterPiecesFalling(benchmark::State& state) {
  bench::StartFresh();
  engine::World world;
  bench::PassLoading(world);
  world.LoadSceneNow("Scene_Tach_Keo");
  world.RunSeconds(4, 1.0f / 50);
  Tap(world, engine::GameObject::Find("Boxes/Box1")->transform()->position());
  world.RunSeconds(3, 1.0f / 50);
  // Looked up only after the box tap and three seconds of play; a missing camera, controller or
  // candy ends in the skip below.
  engine::GameObject* go = candy::CameraMoving::Ins ? candy::CameraMoving::Ins->tachkeoController.get() : nullptr;
  auto* c = go ? go->GetComponent<Dranik_GameController_TachKeo>() : nullptr;
  if (!c || !c->candy) {
    state.SkipWithError("no candy in the scene");
    return;
  }
  engine::Transform* candy = c->candy->transform();
  for (int i = 0; i < candy->childCount(); ++i) {
    engine::GameObject* piece = candy->GetChild(i)->gameObject();
    if (piece->CompareTag("vien")) Tap(world, piece->transform()->position());
  }
  // Checked before timing starts, since without a win there would be no loose pieces and the
  // figure would describe an idle scene.
  if (!Dranik_GameController_TachKeo::isWin || c->outSide.empty()) {
    state.SkipWithError("the candy was not won");
    return;
  }
  for (auto _ : state) {
    // One fixed step in every frame of 1/50 s; the pieces fall for as long as it runs.
    world.Step(1.0f / 50);
  }
  // Counted after the run: destroyed entries and pieces still kinematic are left out, so the
  // counter tells how many bodies the physics was really moving.
  int falling = 0;
  for (auto& p : c->outSide)
    if (p && !p->GetComponent<engine::Rigidbody>()->isKinematic()) ++falling;
  state.counters["falling"] = falling;
}
BENCHMARK(BM_CandyWinFrameOuterPiecesFalling)->Unit(benchmark::kMicrosecond);

}  // namespace
