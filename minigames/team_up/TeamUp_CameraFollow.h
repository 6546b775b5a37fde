#pragma once
// Behind and above the player in play; between waves it glides back to show the whole arena.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace team_up {

class TeamUp_CameraFollow : public engine::Behaviour {
 public:
  static inline const engine::Vector3 kOverview{0, 2, -0.94f};

  engine::Vector3 offset;

  void Start() override { offset = engine::Vector3(0, 2, -2.358f); }
  void LateUpdate() override;
};

}  // namespace team_up
