#pragma once
// What the hub needs of the end-of-game popup: the outcome, written just before it shows.
class IPopupEndGame {
 public:
  virtual ~IPopupEndGame() = default;
  virtual void SetEndGame(bool isWin, bool isLoseItRevive) = 0;
};
