#pragma once
// The user's character: runs while the finger is down, along the facing the drag gives.
#include "engine/math/Vector3.h"
#include "minigames/snow_drop/Sut_Dat_PlayerBase.h"

namespace sut_dat {

class Sut_Dat_MyPlayer : public Sut_Dat_PlayerBase {
 public:
  bool isCanControl = false;
  bool isRebornByAds = false;
  engine::Vector3 moveDirection;
  float timeMove = 0;
  float speed = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace sut_dat
