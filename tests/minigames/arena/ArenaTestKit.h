#pragma once
// An arena scene played headless on a fixed seed, after the run's start, with a stand-in for
// the adverts: the weapon taken, enemies held still when a test wants them so, fighters placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/save/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "minigames/arena/Move_CameraFollow.h"
#include "minigames/arena/Move_DamageEntity.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SelectWeapon_2.h"

namespace arenatest {

using namespace arena;
using engine::Vector3;

struct Arena {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  Move_GameManager* gm = nullptr;
  Move_PlayerController* player = nullptr;

  explicit Arena(const std::string& scene = "Skorvane_ios", bool firstPlay = false, unsigned seed = 11) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    if (!firstPlay) engine::PlayerPrefs::SetInt("first_move", 1);
    ads.outcome = loadingtest::Advert::Completed;
    ads.available = true;
    Load(scene, seed);
  }
  void Load(const std::string& scene, unsigned seed = 11) {
    engine::Random::Seed(seed);
    EXPECT_TRUE(t.world.LoadSceneNow(scene));
    t.Seconds(0.6);
    gm = Move_GameManager::Ins.get();
    player = Move_PlayerController::Ins.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
  }
  Move_EnemyController* enemy(std::size_t i) const {
    return gm->listEnemy[i] ? gm->listEnemy[i]->GetComponent<Move_EnemyController>() : nullptr;
  }
  // Takes a card through the weapon screen (paid cards with a watched video).
  void Take(int card = 0) { gm->selectWeaponObj2->OnPlayGame(card); }
  void Start(int card = 0) {
    Take(card);
    gm->StartGame();
  }
  // Every enemy stands out of play far away, still in the fight's list.
  void Calm(float distance = 60) {
    for (std::size_t i = 1; i < gm->listEnemy.size(); ++i) {
      engine::GameObject* e = gm->listEnemy[i].get();
      e->SetActive(false);
      e->transform()->SetPosition(Vector3(distance + static_cast<float>(i), 0, distance));
    }
  }
  // Only enemies 1..n stay in the list.
  void Keep(std::size_t n) {
    while (gm->listEnemy.size() > n + 1) {
      gm->listEnemy.back()->SetActive(false);
      gm->listEnemy.pop_back();
    }
  }
  static void Place(engine::GameObject* go, Vector3 at) { go->transform()->SetPosition(at); }
  Vector3 playerAt() const { return player->transform()->position(); }
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
  Popup_EndGame* endPopup() const { return dynamic_cast<Popup_EndGame*>(Shown(&SceneManager::popup_EndGame)); }
  Popup_Revive* revivePopup() const { return dynamic_cast<Popup_Revive*>(Shown(&SceneManager::popup_Revive)); }
  int cameraState() const { return Move_CameraFollow::Ins ? Move_CameraFollow::Ins->state : -1; }
  // Thrown copies in the scene, flying or not.
  std::vector<Move_DamageEntity*> Thrown() const {
    std::vector<Move_DamageEntity*> out;
    for (engine::GameObject* root : t.world.roots())
      if (!root->IsDestroyRequested())
        for (auto* d : root->GetComponentsInChildren<Move_DamageEntity>()) out.push_back(d);
    return out;
  }
  // Away from the weapon screen's cards and the clock.
  void Press(engine::Vector2 at = engine::Vector2(540, 1450)) { engine::Input::PushPointerDown(at); }
  void Move(engine::Vector2 to) { engine::Input::PushPointerMove(to); }
  void Release(engine::Vector2 at = engine::Vector2(540, 1450)) { engine::Input::PushPointerUp(at); }
  // Runs frames until cond holds or `seconds` pass; the time it took, or -1.
  template <class F>
  double Until(F cond, double seconds) {
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() - start < seconds) {
      if (cond()) return engine::Time::timeAsDouble() - start;
      t.Frames(1);
    }
    return cond() ? engine::Time::timeAsDouble() - start : -1;
  }
};

}  // namespace arenatest
