#pragma once
// A spinning cylinder: its moving part turns a full turn a second about the world's up, and
// may slide from side to side between two bounds.
#include "engine/core/Component.h"

namespace runner {

class Craft_TrapCy : public engine::Behaviour {
 public:
  bool Idle = false;
  bool Move = false;
  engine::Ref<engine::Transform> Trans_Rotate;
  float OffsetMin = 0.7f;
  float OffsetMax = 0.7f;
  float speed = 0;
  int _dir = 1;

  void OnEnable() override;
  void Update() override;

 protected:
  virtual void Spin(float degrees);
  void Slide();
};

}  // namespace runner
