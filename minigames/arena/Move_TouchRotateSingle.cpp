#include "minigames/arena/Move_TouchRotateSingle.h"

#include "engine/input/Input.h"

namespace arena {

void Move_TouchRotateSingle::FixedUpdate() {
  using engine::Input;
  // Edges are kept until a physics step has seen them, so frames with no step or with
  // several neither lose nor repeat a press.
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  const engine::Vector2 pointer = Input::mousePosition();

  if (down) {
    dragging = true;
    center = pointer;
  }
  if (held) {
    if (dragging) {
      direction = pointer - center;
      eulerRotation = engine::Vector3(direction.x, 0, direction.y);
    } else {
      dragging = true;
      center = pointer;
    }
  }
  // A press and a release both waiting for this step with the finger down: the release came
  // first and the new press stands.
  if (up && !held) dragging = false;
}

}  // namespace arena
