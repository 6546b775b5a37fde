#pragma once
// The green band of the power bar, kept between its two edge markers as they move.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace tug_of_war {

class ZoneBand : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> top;
  engine::Ref<engine::ui::RectTransform> bottom;

  void LateUpdate() override;
};

}  // namespace tug_of_war
