#pragma once
// The arena camera's three poses; a new wanted pose glides the camera there.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace arena {

class Move_CameraFollow : public engine::Behaviour {
 public:
  static inline engine::Ref<Move_CameraFollow> Ins;

  int state = 0;
  int oldState = 0;
  engine::Vector3 Pos1, Rot1, Pos2, Rot2, Pos3, Rot3;
  float time = 1;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::TweenPtr move_;
  engine::TweenPtr turn_;
};

}  // namespace arena
