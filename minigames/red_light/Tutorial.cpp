/*
 * Counts presses to decide when the hint shows, and calls the race's StartGame only while
 * isStartGame is false, so later presses cannot launch a second countdown.
 */
#include "minigames/red_light/Tutorial.h"

#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "engine/input/Input.h"
#include "minigames/red_light/MyPlayer.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace red_light {

void Tutorial::Update() {
  if (amountRelease >= 3) {
    gameObject()->SetActive(false);
    return;
  }
  SceneManager* hub = SceneManager::ins;
  if (hub && hub->isBlockerShowing()) return;
  RedLightGreenLight* race = RedLightGreenLight::Current();
  if (engine::Input::GetMouseButtonDown(0)) {
    amountRelease += 1;
    if (obj_All) obj_All->SetActive(false);
    if (race && hub && hub->form_GamePlay && !hub->form_GamePlay->isStartGame) race->StartGame();
  }
  if (engine::Input::GetMouseButton(0) && obj_All) obj_All->SetActive(false);
  // The start line is drawn at z -105, so a smaller value means the runner has not yet reached it.
  if (engine::Input::GetMouseButtonUp(0) && race && race->myPlayer && race->myPlayer->localZ() < -105 && obj_All)
    obj_All->SetActive(true);
  if (amountRelease >= 3) gameObject()->SetActive(false);
}

}  // namespace red_light
