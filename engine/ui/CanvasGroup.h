#pragma once
// Alpha and input switches for a whole branch of the interface. Nested groups multiply
// their alpha; interactable and blocksRaycasts hold only while every group above says so.
// An alpha of 0 hides the branch but it still takes taps.
#include "engine/core/Component.h"
#include "engine/ui/UiSetting.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  UiSetting<bool> blocksRaycasts = true;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
