#pragma once
// A tall plush monster that walks its path in the scenery until told to hunt: then it drops
// the path, turns to its target, walks straight at it and sits down to eat when it arrives.
// Usable from any scene: Hunter and HunterLose need only their scene targets.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace Brenvik3 {

class Dudur_Grumbo_manager : public engine::Behaviour {
 public:
  static constexpr float kWalkSpeed = 12;  // units per second on a hunt
  static constexpr float kReach = 1;       // sits down this close to its target

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> transTarget;
  engine::Ref<engine::Transform> transTargetWin;
  engine::Ref<engine::Transform> transTargetLose;
  bool isHunting = false;
  bool isEating = false;
  engine::Vector3 idlePos;

  void Start() override;
  void Update() override;

  void Hunter();        // toward the winning side, 1.5 s later
  void HunterLose();    // toward the losing side, 2 s later
  void HunterPlayer();  // toward the glass bridge's player, 0.2 s later
  void Look();

 private:
  void Hunt(engine::Transform* target, float wait);
  engine::Routine StartHunt(float wait);
  engine::Routine EatSound();
};

}  // namespace Brenvik3
