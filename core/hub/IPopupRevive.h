#pragma once
// What the hub needs of the revive popup: the mini-game's two actions for this death.
#include <functional>

class IPopupRevive {
 public:
  virtual ~IPopupRevive() = default;
  // Replaces the actions an earlier death left; either may be empty.
  virtual void SetReborn(std::function<void()> c, std::function<void()> fail) = 0;
};
