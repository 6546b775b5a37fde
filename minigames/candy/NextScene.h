#pragma once
// A timed loss: the end-of-game popup seven seconds after it starts.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace candy {

class NextScene : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lobby;
  engine::Ref<engine::GameObject> deadScene;

  void Start() override;

 private:
  engine::Routine Lose();
};

}  // namespace candy
