#include "core/helpers/TouchRotateSingle.h"

#include "engine/input/Input.h"

void TouchRotateSingle::FixedUpdate() {
  using engine::Input;
  // The engine keeps each edge until one physics step has seen it, so frames with no step
  // or with several neither lose nor repeat a press or a release.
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
      eulerRotation = engine::Vector3(direction.x, 0, direction.y);
    } else {
      dragging = true;
      center = pointer;
    }
  }
  // With a press and a release both waiting for this step, a finger still down means the
  // release came first and the new press stands.
  if (up && !held) dragging = false;
}
