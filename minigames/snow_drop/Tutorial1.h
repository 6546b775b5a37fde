#pragma once
// The tap hint shown before the play starts.
#include "engine/core/Component.h"

namespace sut_dat {

class Tutorial1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> obj_All;
  engine::Ref<engine::GameObject> obj_Hand;
};

}  // namespace sut_dat
