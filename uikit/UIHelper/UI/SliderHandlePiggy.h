#pragma once
// A needle handle: turns from 0 to -186 degrees about z as the fill goes from 0 to 1.
#include "engine/core/Transform.h"
#include "uikit/UIHelper/UI/BaseSliderHandle.h"

namespace UIHelper::UI {

class SliderHandlePiggy : public BaseSliderHandle {
 public:
  engine::Ref<engine::Transform> handle;

  void onValueChanged(float t) override;
};

}  // namespace UIHelper::UI
