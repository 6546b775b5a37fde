#pragma once
// Watches the player's hips: below the board's edge the player has fallen and goes limp.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SoundObject;

namespace perfect_match {

class PerfectMatch_Player : public engine::Behaviour {
 public:
  static engine::Ref<PerfectMatch_Player> ins;
  static constexpr float kFallHeight = -0.5f;
  bool died = false;
  engine::Ref<SoundObject> soundObject;
  engine::Ref<engine::Transform> hipTransform;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine GoLimp();
};

// Switches every joint driver under a body off and lets every joint under it go slack.
void GoLimpUnder(engine::GameObject* body);

}  // namespace perfect_match
