#pragma once
// Every fish of the side-view sea prototype: its kind, level and speed.
#include "engine/core/Component.h"
#include "prototypes/FishLV.h"
#include "prototypes/FishType.h"

namespace prototypes {

class BaseFish : public engine::Behaviour {
 public:
  FishType fishType = FishType::ENEMY;
  FishLV fishLV = FishLV::LV1;
  float moveSpeed = 0;
  int ratio = 0;  // not read yet

  virtual void Move() {}
};

}  // namespace prototypes
