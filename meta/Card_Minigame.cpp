#include "meta/Card_Minigame.h"

#include "meta/Popup_Minigame.h"

void Card_Minigame::ClickToCard() {
  // The summary's cards belong to no list: a tap on them does nothing.
  if (popupMinigame) popupMinigame->Btn_PlayMiniGame(this);
}
