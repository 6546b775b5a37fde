#pragma once
// The winner camera: goes to the goal's camera post and takes over the view at the goal.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Brenvik3 {

class ManageWonCam : public engine::Behaviour {
 public:
  engine::Vector3 originPos;
  bool canActiveWonCam = false;
  float speedMove = 1;
  float limitZ = 0;

  void Start() override;
  void OnPlayerGoal();

 private:
  engine::Routine ActiveLater();
};

}  // namespace Brenvik3
