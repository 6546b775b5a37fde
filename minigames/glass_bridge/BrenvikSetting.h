#pragma once
// The glass bridge's constants: preference keys, the record's file and vibration lengths (ms).
#include <array>

namespace Brenvik3 {

struct BrenvikSetting {
  static constexpr const char* keyTutorial = "BrenvikTutorial";
  static constexpr const char* keyTut1 = "Tut1Done";
  static constexpr const char* keyTut2 = "Tut2Done";
  static constexpr const char* keyFile = "dataGlass2";
  static constexpr int floatHardVibrate = 25;
  static constexpr int floatSoftVibrate = 10;
  static constexpr std::array<int, 3> floatPatternVibrate = {8, 8, 25};
  static constexpr int intBotPerSeason = 4;
  static constexpr const char* stringKeyGroundPerLV = "groundPerLevel";
};

// What the level rules give a play: rival bots kept and rows of panes built.
struct LevelData {
  int numOfBot = 0;
  int numOfGround = 0;
};

}  // namespace Brenvik3
