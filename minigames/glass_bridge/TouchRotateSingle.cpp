/*
 * Turns a held mouse drag into a direction measured from where the drag began.
 */
#include "minigames/glass_bridge/TouchRotateSingle.h"

#include "engine/input/Input.h"

namespace Brenvik3 {

void TouchRotateSingle::FixedUpdate() {
  using engine::Input;
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const bool held = Input::GetMouseButton(0);
  const engine::Vector2 pointer = Input::mousePosition();
  if (down) {
    dragging = true;
    center = pointer;
  } else if (held) {
    if (dragging) {
      direction = pointer - center;
      // Screen y becomes world z: a drag of (30, -10) gives (30, 0, -10).
      eulerRotation = engine::Vector3(direction.x, 0, direction.y);
    } else {
      // A press can fall between fixed steps, so the first held step then sets the centre.
      dragging = true;
      center = pointer;
    }
  }
  if (up && !held) dragging = false;
}

}  // namespace Brenvik3
