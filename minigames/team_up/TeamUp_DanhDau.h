#pragma once
// A mark carried by a turning body that never turns itself.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace team_up {

class TeamUp_DanhDau : public engine::Behaviour {
 public:
  void LateUpdate() override { transform()->SetRotation(engine::Quaternion::identity); }
};

}  // namespace team_up
