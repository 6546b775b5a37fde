/*
 * Shows three throwing weapons as choices and arms the player with the one picked. Setup fills the
 * slots, and each model gets an Element that knows its slot, its weapon id and this picker.
 * ChooseWeapon records the choice in weaponIndx and weaponId, which carry it across a possible
 * rewarded ad, and ChooseWeaponAds then applies it.
 */
#include "minigames/arena/Move_SelectWeapon.h"

#include "core/root/Services.h"
#include "engine/physics/Collider.h"
#include "minigames/arena/Element.h"
#include "minigames/arena/HandleInput.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"

namespace arena {

namespace {


}  // namespace

void Move_SelectWeapon::Setup(int id1, int id2, int id3) {
  weaponIndx = -1;
  SpawnWeapon(0, id1);
  SpawnWeapon(1, id2);
  SpawnWeapon(2, id3);
  adsViewed = false;
}

// Hangs the model under the slot's first child, the part that is later hidden or shown; an index
// outside its list leaves the slot as it is.
void Move_SelectWeapon::SpawnWeapon(int slotId, int id) {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || slotId < 0 || slotId >= static_cast<int>(listSlot.size()) || id < 0 ||
      id >= static_cast<int>(gm->WeaponThrow.size()))
    return;
  engine::Transform* slot = listSlot[static_cast<std::size_t>(slotId)].get();
  if (!slot || slot->childCount() == 0) return;
  engine::GameObject* copy = engine::Instantiate(gm->WeaponThrow[static_cast<std::size_t>(id)], slot->GetChild(0));
  if (!copy) return;
  engine::Transform* t = copy->transform();
  t->SetLocalPosition(engine::Vector3(0, 0, 0.3f));
  t->SetLocalEulerAngles(engine::Vector3(180, 0, 270));
  t->SetLocalScale(engine::Vector3(1, 1, 1));
  copy->tag = "Element";
  // Its own collider is what the tap's ray hits.
  copy->layer = HandleInput::ElementLayer();
  auto* element = copy->AddComponent<Element>();
  element->Init(slotId, id, this);
}

// indx is the weapon id and offset the slot, so a call with 9 and 2 picks weapon 9 from the third
// slot.
void Move_SelectWeapon::ChooseWeapon(int indx, int offset) {
  weaponIndx = offset;
  weaponId = indx;
  if (weaponIndx == 2 && !adsViewed) {
    // The ad may outlast this picker, so the reward callback tests a ref first.
    engine::Ref<Move_SelectWeapon> self(this);
    Services::ShowRewardedAd("move_select_weapon", [self] {
      if (self) self->ChooseWeaponAds();
    }, nullptr);
    return;
  }
  ChooseWeaponAds();
}

void Move_SelectWeapon::ChooseWeaponAds() {
  if (weaponIndx == 2 && !adsViewed) {
    // Remembers the unlock, so picking the third slot again needs no ad until the next Setup.
    adsViewed = true;
    engine::Transform* slot = listSlot.size() > 2 ? listSlot[2].get() : nullptr;
    if (slot && slot->childCount() > 1) slot->GetChild(1)->gameObject()->SetActive(false);
  }
  // Brings back the model hidden by an earlier pick before the new one is hidden.
  ShowAll();
  if (weaponIndx >= 0 && weaponIndx < static_cast<int>(listSlot.size())) {
    engine::Transform* slot = listSlot[static_cast<std::size_t>(weaponIndx)].get();
    if (slot && slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(false);
  }
  Move_GameManager* gm = Move_GameManager::Ins.get();
  // A negative id would become a huge unsigned value and fail the size tests below.
  const auto id = static_cast<std::size_t>(weaponId);
  if (gm && Move_PlayerController::Ins && id < gm->Weapon.size() && id < gm->WeaponThrow.size())
    Move_PlayerController::Ins->SetWeapon(gm->Weapon[id], gm->WeaponThrow[id], 0.5f, 1);
}

void Move_SelectWeapon::ShowAll() {
  for (auto& slot : listSlot)
    if (slot && slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(true);
}

}  // namespace arena
