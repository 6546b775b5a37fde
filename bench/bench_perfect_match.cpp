// The perfect match's busiest frame on the large board, headless: sixteen bots and the player
// as active ragdolls walking, the bots' agents steering, one fixed step; and the game's own
// part of that frame alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/scenes/GameScenes.h"
#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/perfect_match/PerfectMatch_Bot.h"
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"
#include "minigames/perfect_match/PerfectMatch_DynamicJoystick.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"
#include "minigames/perfect_match/PerfectMatch_UIManager.h"

namespace {

using namespace perfect_match;

struct Match {
  engine::World world;
  PerfectMatch_GameManager* gm = nullptr;
  int frame = 0;

  Match() {
    engine::Log::SetStderr(false);
    engine::DataFolder::Set("/tmp/tollivex-bench");
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::SetInt("pm_tut", 1);
    app::RegisterGameScenes(app::ServiceObjects::Without);
    world.LoadSceneNow("Form_Loading");
    world.RunSeconds(10);
    GameManager::ins->levelMinigame = 3;
    world.LoadSceneNow("Scene_PerfectMatch");
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    gm = PerfectMatch_GameManager::ins.get();
    if (!gm) return;
    // The match stands still (no waves, no clock): the bodies only walk.
    gm->SetEnabled(false);
    for (int i = 0; i < 50; ++i) Drive();
  }
  // The player runs round in a circle; every two seconds a few bots pick a new tile.
  void Drive() {
    const float a = 0.04f * static_cast<float>(frame);
    PerfectMatch_DynamicJoystick::ins->input = engine::Vector2(std::cos(a), std::sin(a));
    if (frame % 20 == 0)
      for (std::size_t i = static_cast<std::size_t>(frame / 20) % 4; i < gm->bots.size(); i += 4)
        if (gm->bots[i]) gm->bots[i]->ChooseRandomTarget();
    ++frame;
    world.Step(0.02f);  // one frame of 0.02 s runs exactly one fixed step
  }
  int Standing() const {
    int n = 0;
    for (auto& b : gm->bots) n += b && !b->died;
    return n;
  }
};

void BM_PerfectMatchBusiestFrame(benchmark::State& state) {
  Match m;
  if (!m.gm || m.gm->bots.size() != 16) {
    state.SkipWithError("no large board with sixteen bots");
    return;
  }
  for (auto _ : state) m.Drive();
  if (m.Standing() != 16 || PerfectMatch_Player::ins->died) state.SkipWithError("a body fell off the board");
  state.counters["bodies"] = 17;
}
BENCHMARK(BM_PerfectMatchBusiestFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The same frame's game code alone: the managers, the bots, the player's mover and fall
// watcher and every joint driver, on the state the frames above left.
void BM_PerfectMatchGameOwnWork(benchmark::State& state) {
  Match m;
  if (!m.gm) {
    state.SkipWithError("no match");
    return;
  }
  m.gm->SetEnabled(true);
  // The clock runs and its label is written every frame; no countdown is under way.
  m.gm->demNguocHienThiTheBai = false;
  m.gm->demNguocBaGiay = false;
  std::vector<PerfectMatch_CopyMotion*> drivers;
  for (auto& b : m.gm->bots)
    for (auto* d : b->gameObject()->GetComponentsInChildren<PerfectMatch_CopyMotion>()) drivers.push_back(d);
  PerfectMatch_PlayerControll* mover = PerfectMatch_PlayerControll::ins.get();
  for (auto* d : mover->gameObject()->GetComponentsInChildren<PerfectMatch_CopyMotion>()) drivers.push_back(d);
  PerfectMatch_UIManager* ui = PerfectMatch_UIManager::ins.get();
  PerfectMatch_Player* watcher = PerfectMatch_Player::ins.get();
  for (auto _ : state) {
    m.gm->thoiGian36s = 30;
    m.gm->Update();
    ui->Update();
    for (auto& b : m.gm->bots) b->Update();
    mover->FixedUpdate();
    watcher->Update();
    for (auto* d : drivers) d->FixedUpdate();
  }
  state.counters["drivers"] = static_cast<double>(drivers.size());
}
BENCHMARK(BM_PerfectMatchGameOwnWork)->Unit(benchmark::kMicrosecond);

}  // namespace
