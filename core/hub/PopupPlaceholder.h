#pragma once
// Stands in for a popup whose screen is not built yet: it says so and closes on its button.
// It takes the end-of-game outcome and the revive actions the hub hands over and keeps them.
#include <functional>

#include "core/hub/IPopupEndGame.h"
#include "core/hub/IPopupRevive.h"
#include "core/hub/PopupBase.h"

class PopupPlaceholder : public PopupBase, public IPopupEndGame, public IPopupRevive {
 public:
  bool isWin = false;
  bool isLoseItRevive = false;

  void SetEndGame(bool win, bool loseItRevive) override;
  void SetReborn(std::function<void()> c, std::function<void()> fail) override;
  void BtnClose();

 private:
  std::function<void()> reborn_;
  std::function<void()> fail_;
};
