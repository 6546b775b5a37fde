/*
 * Counts the play down in whole seconds and shows the rest on screen. I_TimerCountDown stores the
 * remaining time in playTime, writes the text, then runs the callbacks and waits a second; at zero
 * it calls onComplete and ends. The panel stays hidden from Awake until Show.
 */
#include "minigames/snow_drop/Sut_Dat_Timer.h"

#include <string>

#include "core/sound/SoundObject.h"
#include "engine/core/GameObject.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"

namespace sut_dat {

void Sut_Dat_Timer::Awake() {
  instance = this;
  if (Time) Time->gameObject()->SetActive(false);
  if (txtTimer) txtTimer->SetEnabled(false);
}

void Sut_Dat_Timer::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Sut_Dat_Timer::Show() {
  if (Time) Time->gameObject()->SetActive(true);
  if (txtTimer) txtTimer->SetEnabled(true);
}

std::string Sut_Dat_Timer::Format(int time, bool isTime) {
  if (!isTime) return std::to_string(time);
  // Minutes and seconds for times under ten minutes: 65 gives 1 and 5, written 01:05.
  return "0" + std::to_string(time / 60) + (time % 60 < 10 ? ":0" : ":") + std::to_string(time % 60);
}

engine::Routine Sut_Dat_Timer::I_TimerCountDown(int time, engine::Ref<engine::ui::Text> text, bool isTime,
                                                std::function<void()> onComplete, int _time,
                                                std::function<void()> on_Time,
                                                std::function<void()> dosomething_in_a_sec) {
  while (true) {
    playTime = time;
    if (text) text->text = Format(time, isTime);
    // The end is tested for exactly zero, so the starting time must not be negative. A start of 30
    // makes 30 waits, and the last pass at 0 skips the per-second callback.
    if (time == 0) {
      if (onComplete) onComplete();
      co_return;
    }
    if (time == _time && on_Time) on_Time();
    if (dosomething_in_a_sec) dosomething_in_a_sec();
    if (time == 10) {
      Sut_Dat_GameController* c = Sut_Dat_GameController::instance.get();
      if (c && c->Audio_TenSecCountDown) c->Audio_TenSecCountDown->PlaySound(0, -1);
    }
    time -= 1;
    co_await engine::Wait(1);
  }
}

}  // namespace sut_dat
