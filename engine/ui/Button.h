#pragma once
// A button: onClick runs when a press is released over it while it is interactable.
// A press plays nothing by itself (the game's handlers play the click sound).
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // As a tap would: records the press and runs onClick, if active and interactable.
  void Press();
};

}  // namespace engine::ui
