#include "minigames/glass_bridge/ManageUITutorial.h"

#include "core/hub/SceneManager.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"

namespace Brenvik3 {

void ManageUITutorial::Start() {
  BrenvikHandle::On1stTouch.AddListener(this, [this] { OnStartGame(); });
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { OnPlayerFall(); });
}

void ManageUITutorial::OnStartGame() {
  if (btStart) btStart->SetActive(false);
}

void ManageUITutorial::OnPlayerFall() { StartRoutine(FreeReturn()); }

engine::Routine ManageUITutorial::FreeReturn() {
  co_await engine::Wait(kFreeReturn);
  BrenvikHandle* hub = BrenvikHandle::Instance();
  ManagePlayerGlass* player = ManagePlayerGlass::Instance();
  // Only while the tutorial still runs, and only for a body still down: never one that gave
  // up, and never again after a paid revive.
  if (!hub || !hub->isTutorial || !player) co_return;
  if (player->canFX || player->hasGivenUp() || player->isDecided()) co_return;
  player->Revive();
}

void ManageUITutorial::Revive() {
  if (ManagePlayerGlass* player = ManagePlayerGlass::Instance()) player->Revive();
}

void ManageUITutorial::OnPlayerGotGoal() {
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(true, false);
}

}  // namespace Brenvik3
