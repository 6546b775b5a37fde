/*
 * Runs a small state machine on the primary pointer. A press leads from FREE to TOUCHING, moving
 * beyond the threshold leads on to DRAG, and the release ends in either a tap or a finished drag,
 * not both, before returning to FREE.
 */
#include "minigames/arena/InputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace arena {

void InputManager::Awake() {
  // A second manager in the scene goes; the one already working stays.
  if (Ins && Ins.get() != this && !Ins->IsDestroyRequested()) {
    engine::Destroy(gameObject());
    return;
  }
  // Squared once here so that Update can compare without a square root: 20 becomes 400. A
  // dragThreshold set after Awake has no effect on its own.
  dragThresholdSqr = dragThreshold * dragThreshold;
  Ins = this;
}

void InputManager::OnDestroy() {
  OnStartDrag.Clear();
  OnTouch.Clear();
  OnTap.Clear();
  OnDraging.Clear();
  OnFinishDrag.Clear();
  // A duplicate turned away in Awake is destroyed as well, and must not clear the reference to the
  // manager still working.
  if (Ins.get() == this) Ins = nullptr;
}

void InputManager::Update() {
  using engine::Input;
  const engine::Vector2 pos = Input::mousePosition();
  if (inputState == INPUT_STATE::DRAG) {
    if (!OnDraging.empty()) OnDraging.Invoke(pos);
  } else if (inputState == INPUT_STATE::TOUCHING) {
    if ((touchPos - pos).sqrMagnitude() > dragThresholdSqr) {
      inputState = INPUT_STATE::DRAG;
      if (!OnStartDrag.empty()) OnStartDrag.Invoke();
    }
  }
  // Comes after the movement test, so a press is first measured for dragging on the next frame. A
  // press and release within one frame still give a touch and then a tap.
  if (inputState == INPUT_STATE::FREE && Input::GetMouseButtonDown(0)) {
    touchPos = pos;
    inputState = INPUT_STATE::TOUCHING;
    if (!OnTouch.empty()) OnTouch.Invoke(pos);
  }
  if (Input::GetMouseButtonUp(0)) {
    if (inputState == INPUT_STATE::DRAG) {
      if (!OnFinishDrag.empty()) OnFinishDrag.Invoke(pos);
    } else if (inputState == INPUT_STATE::TOUCHING) {
      if (!OnTap.empty()) OnTap.Invoke(pos);
    }
    inputState = INPUT_STATE::FREE;
  }
}

}  // namespace arena
