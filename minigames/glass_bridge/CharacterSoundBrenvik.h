#pragma once
// Receives the walk animation's foot events; they make no sound of their own.
#include "engine/core/Component.h"

namespace Brenvik3 {

class CharacterSoundBrenvik : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void FootL();
  void FootR();
};

}  // namespace Brenvik3
