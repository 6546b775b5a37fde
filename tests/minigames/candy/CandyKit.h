#pragma once
// A headless candy play on a fixed seed, through the real scene and the shell's popups.
#include <gtest/gtest.h>

#include <string>

#include "core/LoadingShell.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "minigames/candy/CameraMoving.h"
#include "minigames/candy/ChooseBox.h"
#include "minigames/candy/CountDownv2.h"
#include "minigames/candy/Dranik_GameController_TachKeo.h"

namespace candytest {

using Controller = candy::Dranik_GameController_TachKeo;

struct Play {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TempDir dir;
  test::TestWorld t;
  double start = 0;

  explicit Play(int level = 0, const char* scene = "Scene_Tach_Keo") {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    engine::Random::Seed(7);
    EXPECT_TRUE(t.world.LoadSceneNow(scene));
    start = engine::Time::time();
  }
  double Now() const { return engine::Time::time() - start; }
  // Runs the game until `seconds` after the scene loaded.
  void Until(double seconds) {
    while (Now() + 1e-6 < seconds) t.Frames(1);
  }
  // A finger's tap at a window point (origin bottom left).
  void TapAt(engine::Vector2 p) {
    engine::Input::PushPointerDown(p);
    t.Frames(1);
    engine::Input::PushPointerUp(p);
    t.Frames(1);
  }
  engine::Vector2 OnScreen(engine::Vector3 world) const {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return engine::Vector2(s.x, s.y);
  }
  void TapObject(const engine::GameObject* go) { TapAt(OnScreen(go->transform()->position())); }
  engine::GameObject* Find(const std::string& path) const { return engine::GameObject::Find(path); }
  // Chooses a box (1 to 4) at `at` seconds and runs until its candy can be carved.
  void ChooseAndWait(int box, double at = 5) {
    Until(at);
    TapObject(Find("Boxes/Box" + std::to_string(box)));
    Until(at + 1 + 1.6);
  }
  Controller* controller() const {
    engine::GameObject* go = Find("TachKeoController");
    return go ? go->GetComponent<Controller>() : nullptr;
  }
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
};

}  // namespace candytest
