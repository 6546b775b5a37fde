#pragma once
// One hair or body skin of a catalogue (authored scene data, read only).
#include <string>

struct Data_Skin {
  std::string keyID;  // key of the skin's saved state
  std::string nameCharSkin;
  bool isMan = true;
  bool isWoman = false;
  int cost = 0;         // price in coins
  int idColorSkin = 0;  // index into GameManager::listColorSkin
  std::string sprite_Icon;
  bool isVip = false;  // offered at the end of a season
};
