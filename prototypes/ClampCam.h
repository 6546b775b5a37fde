#pragma once
// The fish prototype's camera: on the fish, held inside a box of its own, always at z = -10.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prototypes {

class ClampCam : public engine::Behaviour {
 public:
  static constexpr float kMinX = -30, kMaxX = 26.6f, kMinY = 0, kMaxY = 13, kZ = -10;

  engine::Ref<engine::GameObject> player;

  // After the fish has moved this frame.
  void LateUpdate() override;
};

}  // namespace prototypes
