#pragma once
// The play's countdown: the minute-and-second text, the seconds left and the routine that
// counts them down.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SoundObject;

namespace sut_dat {

class Sut_Dat_Timer : public engine::Behaviour {
 public:
  static inline engine::Ref<Sut_Dat_Timer> instance;

  int playTime = 0;
  engine::Ref<engine::ui::Image> Time;
  engine::Ref<engine::ui::Text> txtTimer;
  engine::Ref<engine::ui::Text> txt_1, txt_2;
  engine::Ref<engine::ui::Image> img_BG, img_Time;
  engine::Ref<SoundObject> SoundCountDown;

  void Awake() override;
  void OnDestroy() override;
  // Shows the countdown's picture and text.
  void Show();

  // "00:30" with isTime, "30" without.
  static std::string Format(int time, bool isTime);

  engine::Routine I_TimerCountDown(int time, engine::Ref<engine::ui::Text> txtTimer, bool isTime,
                                   std::function<void()> onComplete, int _time, std::function<void()> on_Time,
                                   std::function<void()> dosomething_in_a_sec);
};

}  // namespace sut_dat
