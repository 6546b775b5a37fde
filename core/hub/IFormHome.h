#pragma once
// What the save keeper needs of the home form: its coin count follows every change of coins.
class IFormHome {
 public:
  virtual ~IFormHome() = default;
  virtual void ShowGold(int gold) = 0;
};
