#pragma once
// The player's whole progress, stored as JSON under the preference "GameSave". The field
// order is the key order of the stored text: add fields at the end only.
#include <string>
#include <vector>

#include "core/save/DateTimeCodec.h"
#include "core/save/MiniGame_Save.h"
#include "core/save/Skin_Save.h"
#include "engine/core/Clock.h"
#include "engine/storage/JsonRecord.h"

struct GameSave {
  bool isNew = true;  // cleared when the loading form first shows
  int volumeMusic = 80;
  int volumeSound = 80;
  bool isVibrate = true;
  bool isNoAds = false;
  bool isTutCompleted = true;
  int starRate = -1;  // -1: never asked
  int idOffer = -1;   // hair skin on offer, -1: none
  bool isShowOffer = false;
  int gold = 0;
  int piggyBank = 0;
  int level = 0;  // season day to play next, index into GameManager::listMiniGame
  bool isMan = true;
  bool isWoman = false;
  int idSkin_Hair = 0;
  int idSkin_Body = 0;
  int user_number = 1;
  int winMiniGameCount = 0;
  int victoryAllCount = 0;  // seasons completed
  engine::DateTime timeInstall = Now();
  engine::DateTime timeLastOpen = Now();
  int daysPlayed = 0;    // calendar days, after the first, with a launch
  int sessionCount = 0;  // launches after the first
  int playTime = 0;
  int playTime_Session = 0;
  int dieCount_levelCur = 0;
  std::vector<Skin_Save> listSkins_Hair;
  std::vector<Skin_Save> listSkins_Body;
  std::vector<int> listWinMinigame;  // per catalogue day: 0 not played, 1 lost, 2 skipped, 3 won
  std::vector<MiniGame_Save> list_Minigames;

  // The calendar now of the running world (the system clock outside one).
  static engine::DateTime Now();
};
TOLLIVEX_RECORD(GameSave, isNew, volumeMusic, volumeSound, isVibrate, isNoAds, isTutCompleted, starRate, idOffer,
                isShowOffer, gold, piggyBank, level, isMan, isWoman, idSkin_Hair, idSkin_Body, user_number,
                winMiniGameCount, victoryAllCount, timeInstall, timeLastOpen, daysPlayed, sessionCount, playTime,
                playTime_Session, dieCount_levelCur, listSkins_Hair, listSkins_Body, listWinMinigame, list_Minigames)
