#pragma once
// A handle that follows a slider's fill, told the fill (0..1) whenever the value changes.
#include "engine/core/Component.h"

namespace UIHelper::UI {

class BaseSliderHandle : public engine::Behaviour {
 public:
  virtual void onValueChanged(float normalized) = 0;
};

}  // namespace UIHelper::UI
