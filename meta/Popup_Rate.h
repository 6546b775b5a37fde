#pragma once
// Asks the player once for a star rating; five stars open the app's store page.
#include <string>
#include <vector>

#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"

class Card_Star;

// Where the app's store pages are: settings, so that another store or a test can set them.
struct RateStorePages {
  std::string apple = "https://apps.apple.com/app/tollivex";
  // The app's identifier is appended.
  std::string androidDetails = "https://play.google.com/store/apps/details?id=";
  static RateStorePages& settings();
};

class Popup_Rate : public PopupBase {
 public:
  int idStarRate = -1;  // 1 to 5; -1: none chosen
  engine::Ref<engine::GameObject> obj_BtnSureOn;
  engine::Ref<engine::GameObject> obj_BtnSureOff;
  std::vector<engine::Ref<Card_Star>> listStar;

  void Show() override;
  void BtnStar(Card_Star* card);
  void BtnOk();
  void BtnClose();

  // The store page opened for a five-star rating.
  static std::string StorePage();
};
