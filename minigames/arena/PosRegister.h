#pragma once
// A spawn node and whoever stands on it.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace arena {

struct PosRegister {
  engine::Ref<engine::Transform> pos;
  engine::Ref<engine::GameObject> target;
};

}  // namespace arena
