#pragma once
// Animates a "Loading" label with one, two, three dots in turn.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class Loading : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> loading;  // the label on the same object

  void OnEnable() override;

 private:
  engine::Routine Animate();
};
