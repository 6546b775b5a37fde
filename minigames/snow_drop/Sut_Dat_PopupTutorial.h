#pragma once
// The start popup: the first tap (or its button) starts the play; the very first play also
// shows how the game goes.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sut_dat {

class Sut_Dat_PopupTutorial : public engine::Behaviour {
 public:
  static constexpr const char* kFirstTimeKey = "SutDatFirstTime";

  engine::Ref<engine::ui::Button> btnReady;
  engine::Ref<engine::ui::Text> txtInfo;
  bool oneTime = false;

  void Awake() override;
  void Update() override;
  void Click_On_BtnStart();
};

}  // namespace sut_dat
