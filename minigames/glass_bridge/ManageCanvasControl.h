#pragma once
// The joystick and jump-button canvas: seen only while the player can act (free mode).
#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Brenvik3 {

class ManageCanvasControl : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  void Start() override;
  void HideUIControl();
  void ShowUIControl();
};

}  // namespace Brenvik3
