/*
 * Starts its wait when the object first becomes active; without a SceneManager nothing is shown.
 */
#include "minigames/candy/NextScene.h"

#include "core/hub/SceneManager.h"

namespace candy {

void NextScene::Start() { StartRoutine(Lose()); }

engine::Routine NextScene::Lose() {
  co_await engine::Wait(7);
  if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(false, false);
}

}  // namespace candy
