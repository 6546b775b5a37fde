#pragma once
// Spins its object by a fixed angle about its own z axis every frame (not scaled by time).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace UIHelper::UI::LuckyWheel {

class AutoRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_transform;
  float angle = 0;  // degrees a frame

  void Awake() override { m_transform = transform(); }
  void Update() override {
    if (m_transform) m_transform->Rotate(engine::Vector3(0, 0, angle), engine::Space::Self);
  }
};

}  // namespace UIHelper::UI::LuckyWheel
