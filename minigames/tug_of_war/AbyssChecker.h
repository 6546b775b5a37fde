#pragma once
// A part of the match that passes through the two edge zones: near the player's edge the
// rivals pull at half strength, near the rivals' edge the team does.
#include "engine/core/Component.h"

namespace tug_of_war {

class G8_MatchManager;

class AbyssChecker : public engine::Behaviour {
 public:
  int decreaseTimes = 2;
  engine::Ref<G8_MatchManager> matchManager;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  bool Tapped() const;
};

}  // namespace tug_of_war
