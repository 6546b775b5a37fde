#pragma once
// What the shell needs of the red-light race, which the race's controller implements: the
// revive popup holds the race's sounds still and brings the user's racer back, and the home
// characters take their pose from the doll's light cycles. A component, so that the game-play
// form can hold it by Ref and find it empty once the race is gone.
#include "engine/core/Component.h"

class IRedLightGreenLight : public engine::Behaviour {
 public:
  // The doll's songs pause and every racer's run sound goes off; Resume undoes it.
  virtual void PauseSounds() = 0;
  virtual void ResumeSounds() = 0;
  // The user's racer lives again.
  virtual void RebornPlayer() = 0;
  // The doll's completed light cycles.
  virtual int DollTurn() const = 0;
};
