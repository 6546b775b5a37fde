#pragma once
// The shadow under a falling ball; grown and faded by the ball itself.
#include "engine/core/Component.h"

namespace sut_dat {

class Sut_Dat_Shadow : public engine::Behaviour {
 public:
  void OnActive() {}
};

}  // namespace sut_dat
