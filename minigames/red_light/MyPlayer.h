#pragma once
// The user's runner: moved by touch from the race, and brought back after a granted revive.
#include "minigames/red_light/PlayerBase.h"

namespace red_light {

class MyPlayer : public PlayerBase {
 public:
  bool isCanControl = false;
  bool isRebornByAds = false;
  float localEulerAnglesY = 0;

  void Awake() override;
  void Reborn();
};

}  // namespace red_light
