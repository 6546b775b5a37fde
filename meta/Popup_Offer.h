#pragma once
// The season's skin offer: the VIP hair the season summary picked, for good, for one video.
#include <functional>
#include <string>

#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Popup_Offer : public PopupBase {
 public:
  int idCharSkin = -1;  // the offered hair
  engine::Ref<engine::ui::Image> img_Skin;
  engine::Ref<engine::GameObject> obj_BtnLoseIt;
  engine::Ref<engine::GameObject> obj_BtnVideoAds;
  std::string sprite_BtnOn;
  std::string sprite_BtnOff;
  engine::Ref<engine::ui::Image> img_BtnVideoAds;
  engine::Ref<engine::ui::Text> txt_Cost;
  // Scene data: draws the offered skin's picture on img_Skin.
  std::function<void(Popup_Offer* popup, int idSkin)> onShowSkin;

  void Show() override;
  void Close(bool showUIForm) override;
  void BtnVideoAds_Unlock();
  void BtnClose();

 private:
  engine::Routine RefreshButton();
  engine::Routine ShowLoseIt();
  engine::Routine refresh_;
  engine::Routine loseIt_;
};
