#pragma once
// The drag stick as scene data any scene may place: a translucent ring and a white knob.
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace Brenvik3 {

class Joystick;

// A stick of `size` reference pixels at `pos` from the bottom-left corner of parent (an element
// inside a canvas).
Joystick* BuildJoystick(engine::Transform* parent, engine::Vector2 pos, float size = 360);

}  // namespace Brenvik3
