#pragma once
// Drag-to-steer for the arena and the runner, screen up laid on world +z; its vector is zero
// again on each new press.
#include "core/helpers/DragSteer.h"

namespace arena {

class Move_TouchRotateSingle : public DragSteer<Move_TouchRotateSingle, true> {};

}  // namespace arena
