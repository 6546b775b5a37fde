/*
 * Passes a press on a picker element to its manager, with the weapon and slot that Init stored;
 * before Init, a press does nothing.
 */
#include "minigames/arena/Element.h"

#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_SelectWeapon.h"

namespace arena {

void Element::Action() {
  if (_manager) _manager->ChooseWeapon(_idWeapon, _slot);
}

void Element::Init(int slot, int idWeapon, Move_SelectWeapon* manager) {
  _slot = slot;
  _idWeapon = idWeapon;
  _manager = manager;
}

// Goes to the game manager instead, so the slot, weapon and manager from Init play no part here.
void Move_BtnGo::Action() {
  if (Move_GameManager* gm = Move_GameManager::Ins.get()) gm->GetReadyGo();
}

}  // namespace arena
