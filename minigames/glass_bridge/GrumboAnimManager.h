#pragma once
// The plush monster's model companion: its steps do nothing.
#include "engine/core/Component.h"

namespace Brenvik3 {

class GrumboAnimManager : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace Brenvik3
