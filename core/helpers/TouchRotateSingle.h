#pragma once
// The shell's drag-to-steer input, read by the race and the snow drop.
#include "core/helpers/DragSteer.h"

class TouchRotateSingle : public DragSteer<TouchRotateSingle> {};
