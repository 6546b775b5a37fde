#pragma once
// The challenge record of one mini-game, matched to its catalogue day by keyID (the name
// of the day's MiniGame member).
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/JsonRecord.h"

struct MiniGame_Save {
  int id = 0;  // catalogue slot
  std::string keyID;
  bool isUnlock = false;
  int level = 0;  // next challenge level, 0 to 4
  int winMiniGameCount = 0;
  int victoryAllCount = 0;  // times all five levels were completed
  int dieCount_levelCur = 0;
  std::vector<int> listWinMinigame = std::vector<int>(5, 0);  // one result per challenge level

  MiniGame_Save() = default;
  MiniGame_Save(int id_, std::string keyID_) : id(id_), keyID(std::move(keyID_)) {}
};
TOLLIVEX_RECORD(MiniGame_Save, id, keyID, isUnlock, level, winMiniGameCount, victoryAllCount, dieCount_levelCur,
                listWinMinigame)
