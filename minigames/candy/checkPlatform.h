#pragma once
// Shows the walk-in lobby on Android and the direct candy on Apple phones.
#include "engine/core/Component.h"

namespace candy {

class checkPlatform : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lobby;
  engine::Ref<engine::GameObject> random;

  void Start() override;
};

}  // namespace candy
