#pragma once
// The developer's replay buttons: play the scene again at a chosen level.
#include "engine/core/Component.h"

namespace sut_dat {

class Sut_Dat_PopUpTest : public engine::Behaviour {
 public:
  static constexpr int kSceneIndex = 4;
  void Click_On_Btn_SS(int a);
};

}  // namespace sut_dat
