#pragma once
// A display-only progress bar: a filled image shows value against maxValue, and a handle
// follows the fill.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "uikit/UIHelper/UI/BaseSliderHandle.h"

namespace UIHelper::UI {

class MySlider : public engine::Behaviour {
 public:
  float minValue = 0;  // kept for the scene data; nothing reads it
  float maxValue = 1;
  float value = 0;
  engine::Ref<engine::ui::Image> imgFill;
  std::function<void()> onValueChanged;
  engine::Ref<BaseSliderHandle> handle;

  MySlider();
  float Value() const { return value; }
  void SetValue(float v);
  void onValueChangedMethod();
};

}  // namespace UIHelper::UI
