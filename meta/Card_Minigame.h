#pragma once
// One mini-game's card: in the challenge list (banner, name, lock faces, level nodes) and,
// without a list to call, as an unlock card of the season summary.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Popup_Minigame;

class Card_Minigame : public engine::Behaviour {
 public:
  int idCard = 0;  // catalogue index
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text_Name;
  engine::Ref<engine::GameObject> obj_Unlock, obj_Lock;
  std::vector<engine::Ref<engine::ui::Image>> listNodeProccess;
  std::vector<engine::Ref<engine::GameObject>> listNodeCur;  // marker of the current level, one per node
  engine::Ref<engine::TweenComponent> twn_Open;
  engine::Ref<Popup_Minigame> popupMinigame;  // empty on the summary's cards

  // Bound to the card's button.
  void ClickToCard();
};
