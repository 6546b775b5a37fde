#pragma once
// A perfect match played headless through the real scene on a fixed seed.
#include <gtest/gtest.h>

#include "core/LoadingShell.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "minigames/perfect_match/PerfectMatch_Bot.h"
#include "minigames/perfect_match/PerfectMatch_DynamicJoystick.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"
#include "minigames/perfect_match/PerfectMatch_UIManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Transform.h"

namespace pmtest {

using namespace perfect_match;

struct Match {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TempDir dir;
  test::TestWorld t;
  PerfectMatch_GameManager* gm = nullptr;

  explicit Match(int level = 0, unsigned seed = 7, bool tutorialSeen = true) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.starRate = 0;
    if (tutorialSeen) engine::PlayerPrefs::SetInt("pm_tut", 1);
    engine::Random::Seed(seed);
    EXPECT_TRUE(t.world.LoadSceneNow("Scene_PerfectMatch"));
    t.Frames(3);
    gm = PerfectMatch_GameManager::ins.get();
  }
  PerfectMatch_PlayerControll* mover() const { return PerfectMatch_PlayerControll::ins.get(); }
  PerfectMatch_DynamicJoystick* stick() const { return PerfectMatch_DynamicJoystick::ins.get(); }
  // Holds the stick at an input for some seconds, then lets go.
  void Run(engine::Vector2 input, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      stick()->input = input;
      t.Frames(1);
    }
    stick()->input = engine::Vector2(0, 0);
  }
  // The first move: one short step that opens the match.
  void FirstMove() {
    stick()->input = engine::Vector2(0, 0.001f);
    t.Frames(2);
    stick()->input = engine::Vector2(0, 0);
  }
  void Seconds(double s) { t.Seconds(s); }
  // Runs until the match's own clock shows `label` or `limit` seconds pass.
  engine::Transform* tile(std::size_t i) const { return gm->Tile(i); }
  // The player put straight onto the first standing tile of this wave.
  void StandOnTarget() {
    for (std::size_t i = 0; i < gm->planesAlive.size(); ++i)
      if (gm->planesAlive[i]) {
        engine::Tweens::Kill(mover()->transform());
        const engine::Vector3 p = tile(i)->position();
        mover()->transform()->SetPosition(engine::Vector3(p.x, 0, p.z));
        return;
      }
  }
  // The player carried out over the void: its foot has nothing under it.
  void PushOffBoard() {
    engine::Tweens::Kill(mover()->transform());
    mover()->transform()->SetPosition(engine::Vector3(40, 0, 4));
  }
  // What the revive popup's rewarded ending does.
  void Revive() {
    SceneManager::ins->popup_Revive->Close(true);
    SceneManager::ins->isPause = false;
    gm->RevivePlayer();
  }
  float hipsY() const { return PerfectMatch_Player::ins->hipTransform->position().y; }
  int aliveCount() const {
    int n = 0;
    for (bool b : gm->planesAlive) n += b;
    return n;
  }
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
};

}  // namespace pmtest
