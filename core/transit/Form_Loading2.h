#pragma once
// The transit form: shown while the coming mini-game's preview and the walking crowd fill
// the screen, it asks the hub for the mini-game's scene two seconds later.
#include "core/hub/FormBase.h"

class Form_Loading2 : public FormBase {
 public:
  static constexpr float kDelay = 2;

  void Show() override;
};
