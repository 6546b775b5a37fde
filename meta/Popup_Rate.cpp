/*
 * Collects a star choice and stores it in the save. Show clears the stars and records the request
 * as made, BtnStar keeps the choice in memory only, and BtnOk writes it and may open the store
 * page.
 */
#include "meta/Popup_Rate.h"

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/device/Device.h"
#include "meta/Card_Star.h"

RateStorePages& RateStorePages::settings() {
  static RateStorePages pages;
  return pages;
}

std::string Popup_Rate::StorePage() {
  const RateStorePages& pages = RateStorePages::settings();
  GameManager* root = GameManager::ins;
  // Without a GameManager the Android page is used.
  if (root && root->isIOS) return pages.apple;
  return pages.androidDetails + engine::Device::identifier();
}

void Popup_Rate::Show() {
  PopupBase::Show();
  for (std::size_t i = 0; i < listStar.size(); ++i)
    if (Card_Star* star = listStar[i]) {
      // Ids follow list positions, which lets BtnStar light a row by comparing them.
      star->idCard = static_cast<int>(i);
      if (star->obj_StarOn) star->obj_StarOn->SetActive(false);
    }
  idStarRate = -1;
  if (obj_BtnSureOn) obj_BtnSureOn->SetActive(false);
  if (obj_BtnSureOff) obj_BtnSureOff->SetActive(true);
  // Asked once: the popup does not come back, whatever the player does now.
  if (DataManager* data = DataManager::ins) {
    data->gameSave.starRate = 0;
    data->SaveGame();
  }
}

void Popup_Rate::BtnStar(Card_Star* card) {
  shell::PlayClick();
  if (!card) return;
  // Card ids count from 0 and ratings from 1: card 3 gives rating 4 and lights cards 0 to 3.
  idStarRate = card->idCard + 1;
  if (obj_BtnSureOn) obj_BtnSureOn->SetActive(true);
  if (obj_BtnSureOff) obj_BtnSureOff->SetActive(false);
  for (auto& star : listStar)
    if (star && star->obj_StarOn) star->obj_StarOn->SetActive(star->idCard <= card->idCard);
}

void Popup_Rate::BtnOk() {
  shell::PlayClick();
  if (DataManager* data = DataManager::ins) {
    data->gameSave.starRate = idStarRate;
    if (idStarRate > 4) engine::Device::OpenURL(StorePage());
    data->SaveGame();
  }
  Close(true);
}

// Leaves the 0 that Show stored, even when a star was chosen.
void Popup_Rate::BtnClose() {
  shell::PlayClick();
  Close(true);
}
