#pragma once
// A glass-bridge day through the real scene and the shell's popups, on a fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/GenGlass.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/ManageUIGlass.h"
#include "minigames/glass_bridge/UserData.h"

namespace glasstest {

using namespace Brenvik3;

struct Options {
  int level = 0;
  bool tutorialDone = true;
  bool choiceScene = false;  // the scene that always plays choice mode
  std::uint32_t seed = 11;
  int maxBots = -1;  // a record whose cap on rivals is this
};

struct Glass {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  BrenvikHandle* hub = nullptr;
  ManagePlayerGlass* player = nullptr;
  ManageUIGlass* hud = nullptr;
  GenGlass* gen = nullptr;

  explicit Glass(Options o = {}) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = o.level;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt over the end
    if (o.tutorialDone) engine::PlayerPrefs::SetString("BrenvikTutorial", "glassTutComplete");
    if (o.maxBots >= 0) UserData::Instance()->countMaxBot = o.maxBots;
    engine::Random::Seed(o.seed);
    EXPECT_TRUE(t.world.LoadSceneNow(o.choiceScene ? "BrenvikAddAsset_reskin" : "BrenvikBothPlayMode"));
    t.Frames(3);
    hub = BrenvikHandle::Instance();
    player = ManagePlayerGlass::Instance();
    hud = ManageUIGlass::Instance();
    gen = GenGlass::Instance();
  }

  // The rows in bridge order, the start platform first.
  std::vector<ManageGlassObj*> Rows() const {
    std::vector<ManageGlassObj*> out;
    for (int i = 0; i < gen->transform()->childCount(); ++i)
      if (auto* r = gen->transform()->GetChild(i)->gameObject()->GetComponent<ManageGlassObj>()) out.push_back(r);
    return out;
  }
  // The choice button that lands on the row's safe pane, or on its breakable one.
  static int SafeButton(const ManageGlassObj* row) { return row->isGlass1 ? 2 : 1; }
  static int BreakButton(const ManageGlassObj* row) { return row->isGlass1 ? 1 : 2; }

  // The start tap.
  void Start() {
    hud->On1stTouch();
    t.Frames(1);
  }
  // Choice mode: start and wait until the clock runs.
  void StartChoice() {
    Start();
    for (int i = 0; i < 60 * 10 && !hud->canGlobalCD; ++i) t.Frames(1);
    EXPECT_TRUE(hud->canGlobalCD);
  }
  // One choice tap and the jump it makes.
  void Choose(int button) {
    player->OnClickSelectGlass(button);
    t.Seconds(1.0);
  }
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
  Popup_EndGame* EndPopup() const { return dynamic_cast<Popup_EndGame*>(Shown(&SceneManager::popup_EndGame)); }
  Popup_Revive* RevivePopup() const { return dynamic_cast<Popup_Revive*>(Shown(&SceneManager::popup_Revive)); }
  engine::Vector3 pos() const { return player->transform()->position(); }
};

}  // namespace glasstest
