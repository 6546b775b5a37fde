#pragma once
// Clips the element's children to its rectangle (its bounding box on screen), for scroll
// views. Clipped parts neither draw nor take taps. The element's own image is drawn unless
// showMaskGraphic is off (it still takes taps then).
#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace engine::ui {

class Mask : public Component {
 public:
  UiSetting<bool> showMaskGraphic = true;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
