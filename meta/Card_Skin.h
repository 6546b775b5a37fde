#pragma once
// One card of the skin shop: the skin's picture on its background, and the selected, worn
// and VIP marks.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class Popup_Skin;

class Card_Skin : public engine::Behaviour {
 public:
  int idCard = 0;  // skin id
  engine::Ref<engine::ui::Image> image_BG;
  engine::Ref<engine::ui::Image> image_Avatar;
  engine::Ref<engine::GameObject> obj_Selecting;
  engine::Ref<engine::GameObject> obj_Wearing;
  engine::Ref<engine::GameObject> obj_VIP;
  engine::Ref<Popup_Skin> popup_Skin;

  void Btn_Select();
};
