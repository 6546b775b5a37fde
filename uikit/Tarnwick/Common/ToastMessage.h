#pragma once
// A toast off Android: a short message near the bottom of the screen that goes by itself after
// its time (real time, so it also goes while the game is paused). A new toast replaces the last.
#include <string>

#include "engine/core/Component.h"

namespace Tarnwick::Common {

class ToastMessage : public engine::Behaviour {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static constexpr float kLongSeconds = 3.5f;

  // Needs a current world; does nothing without one.
  static ToastMessage* Show(const std::string& text, float seconds);
  static engine::Ref<ToastMessage> current;

  std::string text;
  float secondsLeft = 0;

  void Update() override;
};

}  // namespace Tarnwick::Common
