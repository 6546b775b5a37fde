#pragma once
// Presses the scene element under a touch: a ray from the main camera against "Element".
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "minigames/arena/InputManager.h"

namespace arena {

class HandleInput : public engine::Behaviour {
 public:
  engine::Ref<InputManager> manager;
  bool isActive = false;
  bool drag = false;

  void Start() override;
  void OnDestroy() override;
  void Active() { isActive = true; }
  void Deactive() {
    isActive = false;
    drag = false;
  }
  void HandleTouch(engine::Vector2 pos);
  void HandleStartDrag() {}
  void HandleDraging(engine::Vector2) {}
  void HandleFinishDrag(engine::Vector2) {
    if (isActive) drag = false;
  }
  void HandleTap(engine::Vector2) {}

  // The layer tappable elements are on, named on first use.
  static int ElementLayer();

 private:
  int ids_[5] = {};
};

}  // namespace arena
