#pragma once
// The earlier falling block: pushed down hard, it removes the tile it lands on. The game no
// longer drops these.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace sut_dat {

class Sut_Dat_ObjectDestroy : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  float power = 0;

  void Awake() override;
  void Fall();
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace sut_dat
