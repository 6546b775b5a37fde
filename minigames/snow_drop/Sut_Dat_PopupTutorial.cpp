/*
 * Starts the play once, from a tap anywhere or from the button, then destroys the popup. Both ways
 * can fire for the same tap, so oneTime lets just the first call START. Awake shows the
 * instructions when no first-time mark is stored and then writes the mark, so later plays leave
 * them hidden.
 */
#include "minigames/snow_drop/Sut_Dat_PopupTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"

namespace sut_dat {

void Sut_Dat_PopupTutorial::Awake() {
  const std::string first = engine::PlayerPrefs::GetString(kFirstTimeKey);
  engine::Log::Info(first);
  if (txtInfo) txtInfo->SetEnabled(first.empty());
  if (first.empty()) engine::PlayerPrefs::SetString(kFirstTimeKey, "1");
}

void Sut_Dat_PopupTutorial::Update() {
  if (!engine::Input::GetMouseButtonDown(0) || oneTime) return;
  if (Sut_Dat_GameController* c = Sut_Dat_GameController::instance.get()) c->START();
  oneTime = true;
  engine::Destroy(gameObject());
}

void Sut_Dat_PopupTutorial::Click_On_BtnStart() {
  if (oneTime) return;
  oneTime = true;
  if (Sut_Dat_GameController* c = Sut_Dat_GameController::instance.get()) c->START();
  engine::Destroy(gameObject());
}

}  // namespace sut_dat
