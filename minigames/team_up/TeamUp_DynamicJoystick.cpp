/*
 * Swaps the idle picture and the live stick around the base class's handling. A release is passed
 * on even if the player died during the hold, so the stick does not stay pressed.
 */
#include "minigames/team_up/TeamUp_DynamicJoystick.h"

#include "minigames/team_up/TeamUp_GameManager.h"

namespace team_up {

void TeamUp_DynamicJoystick::OnPointerDown(engine::ui::PointerEventData& e) {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (gm && !gm->playerAlive) return;
  if (fakeJoystick) fakeJoystick->SetActive(false);
  Base::OnPointerDown(e);
}

void TeamUp_DynamicJoystick::OnPointerUp(engine::ui::PointerEventData& e) {
  if (fakeJoystick) fakeJoystick->SetActive(true);
  Base::OnPointerUp(e);
}

}  // namespace team_up
