#pragma once
// Each time it is switched on, scales every active audio source by the effect volume.
#include "engine/core/Component.h"

class SoundConfig : public engine::Behaviour {
 public:
  void OnEnable() override;
};
