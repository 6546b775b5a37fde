#pragma once
// Stands in for the home form until the home screen is built: it says so, and its play
// button starts the season's current day the way the home screen does.
#include "core/hub/FormBase.h"

class Form_HomePlaceholder : public FormBase {
 public:
  void Show() override;
  void Btn_Play();
};
