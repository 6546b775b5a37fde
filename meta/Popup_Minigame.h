#pragma once
// The challenge list opened from home: one card per mini-game of the catalogue, built once
// and refreshed at every showing. An unlocked card shows its five level nodes and starts a
// challenge play at the challenge's current level; a locked one is tinted and does nothing.
#include <vector>

#include "core/hub/PopupBase.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"

class Card_Minigame;

class Popup_Minigame : public PopupBase {
 public:
  bool isLoaded = false;
  std::vector<engine::Ref<Card_Minigame>> listMinigames;  // index = catalogue index
  engine::Prefab cardMinigameBase;
  engine::Color colorCardLock = engine::Color(0.45f, 0.45f, 0.5f, 1);
  const engine::Sprite* sprite_NodeBlack = nullptr;
  const engine::Sprite* sprite_NodeGreen = nullptr;
  const engine::Sprite* sprite_NodeRed = nullptr;
  engine::Ref<engine::ui::ScrollRect> scroll;

  void Show() override;
  void Btn_PlayMiniGame(Card_Minigame* card);
  void Btn_Close();

 private:
  void Refresh(Card_Minigame* card, int i);
};
