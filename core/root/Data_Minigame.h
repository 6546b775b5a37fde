#pragma once
// One day of the season catalogue (authored scene data, read only).
#include <string>

#include "core/root/GameEnums.h"

struct Data_Minigame {
  std::string keyID;
  int ID = 0;
  std::string nameMinigame;  // shown on the challenge card
  std::string spriteBanner;  // picture of the challenge card
  MiniGame scene = MiniGame::RedLightGreenLight_reskin;
};
