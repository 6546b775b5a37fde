#pragma once
// Drag-to-steer, written once for every game that steers by dragging: the drag from where the
// finger went down, read on the physics step and published as one ground-plane vector
// (drag.x, 0, drag.y) in pixels, shared by every reader of the class `Shared` names. Each
// game's input class is a DragSteer over itself, so each has a vector of its own.
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

template <class Shared, bool kZeroOnPress = false>
class DragSteer : public engine::Behaviour {
 public:
  bool dragging = false;
  engine::Vector2 center;
  engine::Vector2 direction;
  // Kept after the finger lifts; with kZeroOnPress it is zero again from the next press.
  static inline engine::Vector3 eulerRotation;

  void FixedUpdate() override {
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
    }
    if (held && (!down || kZeroOnPress)) {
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
};
