#pragma once
// A cannon on the course's edge: dressing only.
#include "engine/core/Component.h"

namespace runner {

class Craft_Cannon : public engine::Behaviour {};

}  // namespace runner
