#pragma once
// The control-settings panel: scheme 1 (joystick and jump button) or scheme 2 (joystick and
// swipe); during the first play only scheme 2 leads out.
#include "minigames/glass_bridge/Singleton.h"

namespace engine::ui {
class Button;
}

namespace Brenvik3 {

class ManageSettingControlBrenvik : public Singleton<ManageSettingControlBrenvik> {
 public:
  engine::Ref<engine::ui::Button> buttonControl1, buttonControl2, buttonBigClose, buttonSmallClose;
  engine::Ref<engine::GameObject> panelSetting, canvasTut1, canvasTut2, canvasMain, canvasControl;

  void Start() override;
  void SelectControl1();
  void SelectControl2();
};

}  // namespace Brenvik3
