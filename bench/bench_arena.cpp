// Frames of the arena brawl, headless, one fixed step each: the game's own work, the physics
// and the navigation.
//  - the test arena: the player running among 19 enemies standing in (no AI), twelve
//    weapons in flight;
//  - the final arena's busiest frames: 19 enemies walking and searching, the player running,
//    weapons in flight (the fight as it plays; the scene starts again when it thins out);
//  - the same frames with the arena's own components switched off, so that the difference
//    is the game's own part.
#include <benchmark/benchmark.h>

#include <string>

#include "app/scenes/GameScenes.h"
#include "core/save/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/arena/Move_DamageEntity.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SelectWeapon_2.h"

namespace {

using namespace arena;
using engine::Vector3;

constexpr float kStep = 1.0f / 50;

struct Fight {
  engine::World world;
  Move_GameManager* gm = nullptr;
  Move_PlayerController* player = nullptr;

  Fight() {
    engine::Log::SetStderr(false);
    engine::DataFolder::Set("/tmp/tollivex-bench");
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::SetInt("first_move", 1);
    app::RegisterGameScenes(app::ServiceObjects::Without);
    world.LoadSceneNow("Form_Loading");
    world.RunSeconds(10);
  }
  // The final arena, its free weapon taken and the fight started; `seconds` played.
  bool Start(unsigned seed, double seconds) {
    engine::Random::Seed(seed);
    world.LoadSceneNow("Skorvane_End_ios");
    for (int i = 0; i < 30; ++i) world.Step(kStep);
    gm = Move_GameManager::Ins.get();
    player = Move_PlayerController::Ins.get();
    if (!gm || !player) return false;
    gm->selectWeaponObj2->OnPlayGame(0);
    gm->StartGame();
    engine::Input::PushPointerDown(engine::Vector2(540, 1500));
    world.Step(kStep);
    for (double t = 0; t < seconds; t += kStep) Step();
    return true;
  }
  // The player runs in a circle round the middle, steered by the drag.
  void Steer() {
    const Vector3 p = player->transform()->position();
    const Vector3 tangent(-p.z, 0, p.x);
    const Vector3 d = (tangent.normalized() - p * 0.08f).normalized();
    engine::Input::PushPointerMove(engine::Vector2(540 + d.x * 200, 1500 + d.z * 200));
  }
  void Step() {
    Steer();
    world.Step(kStep);
  }
  int Flying() const {
    int n = 0;
    for (engine::GameObject* root : world.roots())
      if (!root->IsDestroyRequested())
        if (auto* d = root->GetComponent<Move_DamageEntity>(); d && d->_isMove) ++n;
    return n;
  }
  // Weapons over the fighters' heads, crossing the arena, until there are `count` in flight.
  void Launch(int count) {
    engine::GameObject* from = engine::GameObject::Create("From");
    engine::GameObject* to = engine::GameObject::Create("To");
    for (int k = Flying(); k < count; ++k) {
      const float a = static_cast<float>(k) * 0.52f;
      from->transform()->SetPosition(Vector3(std::sin(a) * 12, 2.6f, std::cos(a) * 12));
      to->transform()->SetPosition(Vector3(-std::sin(a) * 12, 2.6f, -std::cos(a) * 12));
      engine::GameObject* copy = engine::Instantiate(gm->WeaponThrow[static_cast<std::size_t>(k % 13)]);
      copy->transform()->SetPosition(from->transform()->position());
      auto* d = copy->GetComponent<Move_DamageEntity>();
      d->lifeTime = 1000;
      d->speed = 4;
      d->OnMove(from->transform(), to->transform());
    }
    engine::Destroy(from);
    engine::Destroy(to);
  }
};

void BM_TestArenaFrame(benchmark::State& state) {
  Fight f;
  if (!f.Start(5, 0.1)) {
    state.SkipWithError("no arena");
    return;
  }
  // The enemies stand in: alive and in the fight, without their own behaviour.
  for (std::size_t i = 1; i < f.gm->listEnemy.size(); ++i) {
    auto* e = f.gm->listEnemy[i]->GetComponent<Move_EnemyController>();
    e->SetEnabled(false);
    e->thisAgent->SetEnabled(false);
  }
  f.player->range = 0;
  f.Launch(12);
  for (auto _ : state) {
    f.Step();
    if (f.Flying() < 12) {
      state.PauseTiming();
      f.Launch(12);
      state.ResumeTiming();
    }
  }
  if (f.player->_isDead || f.player->ani_Apply != Move_Ani_State::Run) state.SkipWithError("the player is not running");
  state.counters["enemies"] = static_cast<double>(f.gm->listEnemy.size() - 1);
  state.counters["flying"] = f.Flying();
}
BENCHMARK(BM_TestArenaFrame)->Unit(benchmark::kMicrosecond);

void Busiest(benchmark::State& state, bool gameOn) {
  Fight f;
  unsigned seed = 1;
  auto restart = [&] {
    if (!f.Start(seed++, 4.2)) return false;  // past the grace: walking and searching
    f.Launch(6);
    if (!gameOn) {
      for (engine::GameObject* root : f.world.roots())
        for (auto* b : root->GetComponentsInChildren<engine::Behaviour>(true)) {
          if (dynamic_cast<Move_EnemyController*>(b) || dynamic_cast<Move_PlayerController*>(b) ||
              dynamic_cast<Move_DamageEntity*>(b) || dynamic_cast<Move_GameManager*>(b))
            b->SetEnabled(false);
        }
    }
    return true;
  };
  if (!restart()) {
    state.SkipWithError("no arena");
    return;
  }
  double alive = 0;
  long frames = 0;
  for (auto _ : state) {
    f.Step();
    alive += static_cast<double>(f.gm->listEnemy.size() - 1);
    ++frames;
    if (f.gm->listEnemy.size() < 17 || f.player->_isDead || !f.gm->isGamePlaying) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  state.counters["enemies"] = frames ? alive / static_cast<double>(frames) : 0;
}

void BM_FinalArenaBusiestFrame(benchmark::State& state) { Busiest(state, true); }
BENCHMARK(BM_FinalArenaBusiestFrame)->Unit(benchmark::kMicrosecond);

void BM_FinalArenaPhysicsAndNavigationOnly(benchmark::State& state) { Busiest(state, false); }
BENCHMARK(BM_FinalArenaPhysicsAndNavigationOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
