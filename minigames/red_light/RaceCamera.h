#pragma once
// Keeps the camera behind and above the user's runner along the field.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace red_light {

class RaceCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0, 7.5f, -10.5f};
  engine::Vector3 lookAhead{0, 0, 14};
  float followSpeed = 6;

  void Start() override;
  void LateUpdate() override;

 private:
  void Place(float t);
};

}  // namespace red_light
