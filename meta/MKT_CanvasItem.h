#pragma once
// Marks an interface element that the capture overlay hides. The element takes the
// overlay's state whenever it is enabled, so those of later scenes follow it too.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

class MKT_CanvasItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> group;  // added to the element when it has none

  void OnEnable() override;
  // Fully visible when b, fully transparent otherwise (it still takes taps).
  void SetStatus(bool b);
};
