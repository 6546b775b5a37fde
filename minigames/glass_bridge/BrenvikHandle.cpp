/*
 * Runs the hub's side of a play. Start swaps in the scene's gravity, subscribes the hub to its own
 * static events and shows the canvases of one of three modes; StartGame then opens the play a
 * second later through OnBrenvikStart. The events outlive the hub, so OnRemove empties them and
 * puts the old gravity back. SetupLevelData needs no hub and turns the run's level into bot and
 * row counts.
 */
#include "minigames/glass_bridge/BrenvikHandle.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/root/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

namespace {

// The object stays active. At alpha 0 with raycasts off, touches reach whatever lies behind it. An
// object without a CanvasGroup is left as it is.
void SetGroup(engine::GameObject* go, float alpha, bool on) {
  if (!go) return;
  auto* g = go->GetComponent<engine::ui::CanvasGroup>();
  if (!g) return;
  g->alpha = alpha;
  g->interactable = on;
  g->blocksRaycasts = on;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// The list is kept by hand: an event added to the header must be added here too, or its listeners
// stay in the static bus after the hub goes.
void BrenvikHandle::RemoveAllListeners() {
  OnBrenvikStart.RemoveAllListeners();
  OnGlassBroke.RemoveAllListeners();
  OnGoal.RemoveAllListeners();
  OnPlayerFall.RemoveAllListeners();
  OnOverLimitTimeStay.RemoveAllListeners();
  OnGameOver.RemoveAllListeners();
  OnPlayerReviveComplete.RemoveAllListeners();
  OnTriggerLight.RemoveAllListeners();
  On1stTouch.RemoveAllListeners();
  OnCurrentGroundChange.RemoveAllListeners();
  OnDragJoy.RemoveAllListeners();
  On10secLeft.RemoveAllListeners();
  OnSettingClose.RemoveAllListeners();
  OnHintAllGlass.RemoveAllListeners();
}

int BrenvikHandle::Level() { return GameManager::ins ? GameManager::ins->levelMinigame : 0; }

void BrenvikHandle::OnCreate() {
  engine::Time::SetTargetFrameRate(60);
  isTutorial = !engine::PlayerPrefs::HasKey(BrenvikSetting::keyTutorial);
  const int L = Level();
  // Levels below 2 and odd levels take the new mode: 0, 1, 3 and 5 do, 2 and 4 do not. The flag is
  // only raised here, so a true set beforehand stays.
  if (L < 2 || L % 2 != 0) isNewGamePlay = true;
}

void BrenvikHandle::OnRemove() {
  RemoveAllListeners();
  // Later mini-games of the run fall as they always do.
  if (gravitySet_) engine::Physics::SetGravity(gravityBefore_);
  gravitySet_ = false;
}

void BrenvikHandle::Start() {
  canCallRevive = true;
  isGameOver = false;
  canStartGame = false;
  canTurnOffLight = true;
  gravityBefore_ = engine::Physics::gravity();
  // Marks gravityBefore_ as holding a real value, so a hub removed before its Start leaves gravity
  // alone.
  gravitySet_ = true;
  engine::Physics::SetGravity(engine::Vector3(0, gravity, 0));
  OnTriggerLight.AddListener(this, [this] { TurnOffLight(); });
  OnGoal.AddListener(this, [this] { OnPlayerGotGoal(); });
  OnPlayerReviveComplete.AddListener(this, [this] { OnPlayerRevive(); });
  OnSettingClose.AddListener(this, [this] { OnCloseSelectControl(); });
  OnPlayerFall.AddListener(this, [this] { PlayerFallHandle(); });

  // The new mode wins over the tutorial: with both flags set, the tutorial branch is not reached.
  if (isNewGamePlay) {
    if (canvasMain) {
      if (auto* g = canvasMain->GetComponent<engine::ui::CanvasGroup>()) g->interactable = true;
    }
    Show(canvasSelect, true);
    // Hidden through its group rather than deactivated, so ActiveCanvasControl alone can bring it
    // back.
    DeactiveCanvasControl();
    Show(canvasMain, true);
    Show(bots, false);
  } else if (isTutorial) {
    if (buttonSetting) buttonSetting->SetInteractable(false);
    Show(canvasMain, false);
    Show(canvasTutorial, true);
    Show(bots, false);
  } else {
    Show(canvasControl, true);
    const UserData* data = UserData::Instance();
    Show(buttonJump, data->isControl1);
    Show(canvasTutorial, false);
    Show(canvasMain, true);
    SetGroup(canvasMain, 1, true);
    Show(bots, true);
  }
}

void BrenvikHandle::Update() {
  if (!isNewGamePlay && fakeJoy) {
    // fakeJoy shows exactly while nothing is touching, so equal flags mean it is out of step;
    // SetActive runs only then, not every frame.
    if (fakeJoy->activeSelf() == isTouching) fakeJoy->SetActive(!isTouching);
  }
}

void BrenvikHandle::StartGame() {
  StartRoutine(DelayStartGame());
  isGoal = false;
  OnGoal.AddListener(this, [this] { OnPlayerGotGoal(); });
  OnGameOver.AddListener(this, [this] { HandleOnGameOver(); });
  // Until the tutorial key exists, the control scheme is left untouched.
  if (engine::PlayerPrefs::HasKey(BrenvikSetting::keyTutorial)) ApplyControlScheme();
}

engine::Routine BrenvikHandle::DelayStartGame() {
  co_await engine::Wait(1);
  // Set before the event, so its listeners already see the game as startable.
  canStartGame = true;
  OnBrenvikStart.Invoke();
}

LevelData BrenvikHandle::SetupLevelData(UserData* data) {
  engine::Log::Info("Current level: " + std::to_string(data ? data->currentLevel : 0));
  const int L = Level();
  // Without a level or a record the play gets 2 bots and 3 rows, and the record is not changed.
  if (L < 1 || !data) return {2, 3};
  data->currentLevel = L + 1;
  // 64-bit sums: a hand-edited record cannot overflow them.
  const std::int64_t level = L;
  // With 2 bots per level and a cap of 7, level 2 gives 2 * 3 = 6 bots, and level 3 gives 8, cut
  // to 7.
  std::int64_t bots = std::min<std::int64_t>(std::int64_t{data->countBotPerLevel} * (level + 1), data->countMaxBot);
  // Levels 1 to 3 have fixed rows and the formula starts at 4: with 2 per level, level 4 gives 9.
  // The cap on the next line cuts the fixed counts too.
  std::int64_t rows = L == 1 ? 4 : L == 2 ? 5 : L == 3 ? 6 : level * data->countGroundPerLevel + 1;
  rows = std::min<std::int64_t>(rows, data->countMaxGround);
  return {static_cast<int>(bots), static_cast<int>(rows)};
}

void BrenvikHandle::TurnOffLight() {
  if (engine::GameObject* sun = engine::GameObject::FindWithTag("directLight")) {
    // The sun is only dimmed to zero, while the objects tagged as lights are switched off whole.
    if (auto* light = sun->GetComponent<engine::Light>()) light->intensity = 0;
  }
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("light"))
    if (go->activeSelf()) go->SetActive(false);
  canTurnOffLight = false;
}

void BrenvikHandle::OnPlayerGotGoal() {
  cameraGlow = engine::GameObject::FindWithTag("cameraGlow");
  isGoal = true;
  if (cameraGlow && cameraGlow->activeSelf()) cameraGlow->SetActive(false);
}

void BrenvikHandle::OnPlayerRevive() { canCallRevive = true; }
void BrenvikHandle::HandleOnGameOver() { isGameOver = true; }
void BrenvikHandle::OnCloseSelectControl() { ApplyControlScheme(); }

void BrenvikHandle::ActiveCanvasControl() { SetGroup(canvasControl, 1, true); }
void BrenvikHandle::DeactiveCanvasControl() { SetGroup(canvasControl, 0, false); }

void BrenvikHandle::ApplyControlScheme() {
  const bool scheme1 = UserData::Instance()->isControl1;
  // The player's flag is the reverse of the record's. With no player present, only the jump button
  // follows the scheme.
  if (ManagePlayerGlass* player = ManagePlayerGlass::Instance()) player->isNewControl = !scheme1;
  Show(buttonJump, scheme1);
}

}  // namespace Brenvik3
