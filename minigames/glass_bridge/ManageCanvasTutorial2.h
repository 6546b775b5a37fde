#pragma once
// The short tutorial of the swipe jump, shown when that control scheme is first chosen.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "minigames/glass_bridge/BrenvikEvent.h"

namespace Brenvik3 {

class ManageCanvasTutorial2 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> canvasAur, tutDrag, MainCanvas, bots;

  void Start() override;
  void HideTutAUR();

 private:
  void OnDrag();
  engine::Routine AfterDrag();
  BrenvikEvent<>::Id step_ = 0;
};

}  // namespace Brenvik3
