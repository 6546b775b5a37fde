/*
 * Carries the player's choice from a tap to the start of the fight. A card tap and a take button
 * both store the card in _idSelected, then go on at once or after a rewarded video, and
 * SelectWeaponDone equips whatever card _idSelected holds when it runs. Setup has to come first:
 * with lstId still empty, SelectWeaponDone returns before it equips or marks anything.
 */
#include "minigames/arena/Move_SelectWeapon_2.h"

#include <string>

#include "core/root/Services.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SoundController.h"

namespace arena {

namespace {

void Click() {
  if (Move_SoundController* sc = Move_SoundController::Instance.get()) Move_SoundController::PlaySoundEffect(sc->btnClick);
}

}  // namespace

void Move_SelectWeapon_2::Setup(int id1, int id2, int id3) {
  // The first call ever, remembered by a saved flag, puts weapon 12 on the third card whatever id
  // the caller passed; later calls keep id3.
  if (engine::PlayerPrefs::GetInt(kFirstMoveKey, 0) == 0) {
    engine::PlayerPrefs::SetInt(kFirstMoveKey, 1);
    id3 = 12;
  }
  isViewedAds1 = false;
  isViewedAds2 = false;
  lstId = {id1, id2, id3};
  Move_GameManager* gm = Move_GameManager::Ins.get();
  for (std::size_t k = 0; k < weaponImg.size() && k < lstId.size(); ++k) {
    engine::ui::Image* img = weaponImg[k].get();
    if (!img || !gm) continue;
    // A negative id becomes a huge size_t here, so the single upper bound check rejects it too.
    const auto id = static_cast<std::size_t>(lstId[k]);
    if (id < gm->weaponIcon.size()) img->SetSprite(gm->weaponIcon[id]);
    img->SetNativeSize();
  }
  _idSelected = -1;
}

bool Move_SelectWeapon_2::isOpen(int card) const {
  return card == 0 || (card == 1 && isViewedAds1) || (card == 2 && isViewedAds2);
}

void Move_SelectWeapon_2::OnSelectWeaon(int indx) {
  Click();
  _idSelected = indx;
  if (isOpen(indx)) {
    SelectWeaponDone();
    return;
  }
  // The video may end after this screen is gone, so the callback holds a Ref and tests it before
  // use.
  engine::Ref<Move_SelectWeapon_2> self(this);
  Services::ShowRewardedAd("move_preview_weapon", [self] {
    if (self) self->SelectWeaponDone();
  }, nullptr);
}

void Move_SelectWeapon_2::HideAllSelected() {
  for (auto& mark : selectedObj)
    if (mark) mark->SetActive(false);
}

void Move_SelectWeapon_2::SelectWeaponDone() {
  const int card = _idSelected;
  if (card < 0 || card >= static_cast<int>(lstId.size())) return;
  HideAllSelected();
  if (card < static_cast<int>(selectedObj.size()) && selectedObj[static_cast<std::size_t>(card)])
    selectedObj[static_cast<std::size_t>(card)]->SetActive(true);
  Move_GameManager* gm = Move_GameManager::Ins.get();
  const bool melee = gm && gm->modeId == 1;
  // In melee the size grows with the card: 0.5, 0.75, then 1.0. Otherwise the first card gives 0.8
  // and the other two 1.3. The middle card alone adds a quarter to the speed.
  const float size = melee ? 0.5f + 0.25f * static_cast<float>(card) : (card == 0 ? 0.8f : 1.3f);
  const float speedScale = card == 1 ? 1.25f : 1.0f;
  if (gm && Move_PlayerController::Ins) {
    const auto id = static_cast<std::size_t>(lstId[static_cast<std::size_t>(card)]);
    if (id < gm->Weapon.size() && id < gm->WeaponThrow.size())
      Move_PlayerController::Ins->SetWeapon(gm->Weapon[id], gm->WeaponThrow[id], size, speedScale);
  }
  if (card == 2) {
    isViewedAds2 = true;
    if (NormalButton2) NormalButton2->SetActive(true);
    if (AdsButton2) AdsButton2->SetActive(false);
  } else if (card == 1) {
    isViewedAds1 = true;
    if (NormalButton1) NormalButton1->SetActive(true);
    if (AdsButton1) AdsButton1->SetActive(false);
  }
}

void Move_SelectWeapon_2::OnPlayGame(int id) {
  if (id == -1) return;
  Click();
  _idSelected = id;
  HideAllSelected();
  engine::Log::Info(std::to_string(id));
  if (id >= 0 && id < static_cast<int>(selectedObj.size()) && selectedObj[static_cast<std::size_t>(id)])
    selectedObj[static_cast<std::size_t>(id)]->SetActive(true);
  if (isOpen(id)) {
    AdsDone();
    return;
  }
  engine::Ref<Move_SelectWeapon_2> self(this);
  Services::ShowRewardedAd("move_select_weapon", [self] {
    if (self) self->AdsDone();
  }, nullptr);
}

// The order matters: the weapon is handed over before the manager moves the fight on, and the
// screen is hidden last.
void Move_SelectWeapon_2::AdsDone() {
  SelectWeaponDone();
  if (Move_GameManager* gm = Move_GameManager::Ins.get()) gm->GetReadyGo();
  gameObject()->SetActive(false);
}

void Move_SelectWeapon_2::GoNow() {
  _idSelected = 0;
  AdsDone();
}

}  // namespace arena
