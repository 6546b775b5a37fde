#pragma once
// A handle that runs along a curved track: the cubic Bezier of the first four path points.
#include <vector>

#include "engine/core/Transform.h"
#include "uikit/UIHelper/UI/BaseSliderHandle.h"

namespace UIHelper::UI {

class SliderHandleBackground : public BaseSliderHandle {
 public:
  engine::Ref<engine::Transform> handle;
  std::vector<engine::Ref<engine::Transform>> paths;

  void onValueChanged(float t) override;
};

}  // namespace UIHelper::UI
