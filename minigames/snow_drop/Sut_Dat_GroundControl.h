#pragma once
// The tile side of the earlier falling block: the tile goes when a block lands on it.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace sut_dat {

class Sut_Dat_GroundControl : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;

  void Fall();
  void Warning() {}
};

}  // namespace sut_dat
