#pragma once
// The glass bridge's own drag-direction input: the shell's behaviour, with a vector of its own.
#include "core/helpers/DragSteer.h"

namespace Brenvik3 {

class TouchRotateSingle : public DragSteer<TouchRotateSingle> {};

}  // namespace Brenvik3
