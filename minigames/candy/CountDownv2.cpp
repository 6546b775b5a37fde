/*
 * Start resets the clock and plays the chosen box's opening, StartClock unlocks tapping 1.5
 * seconds later, and the Timer routine then counts temp down once a second. Update follows the
 * controller's static flags: it hides the clock panel and pauses the sound at an end or a win, and
 * undoes both on a revive.
 */
#include "minigames/candy/CountDownv2.h"

#include "core/hub/SceneManager.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "minigames/candy/ChooseBox.h"
#include "minigames/candy/Dranik_GameController_TachKeo.h"

namespace candy {

namespace {

using Controller = Dranik_GameController_TachKeo;

}  // namespace

std::string CountDownv2::ClockText(int seconds) {
  // Negative values show as 00:00 and just the last two digits are kept, so 107 reads 00:07.
  const int t = seconds < 0 ? 0 : seconds % 100;
  return (t < 10 ? "00:0" : "00:") + std::to_string(t);
}

void CountDownv2::Awake() {
  Method("StartClock", [this] { StartClock(); });
}

engine::GameObject* CountDownv2::Panel() const {
  if (!timerTxt) return nullptr;
  engine::Transform* parent = timerTxt->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void CountDownv2::Start() {
  temp = 30;
  isCounting = false;
  Invoke("StartClock", 1.5f);
  Controller::isWin = false;
  Controller::isEnd = false;
  const int chosen = ChooseBox::Chosen();
  // This list holds the boxes alone, so box 3 is at index 2, unlike the box-and-lid list of
  // ChooseBox.
  if (chosen > 0 && static_cast<std::size_t>(chosen - 1) < box.size() && box[static_cast<std::size_t>(chosen - 1)])
    anim = box[static_cast<std::size_t>(chosen - 1)]->GetComponent<engine::Animator>();
  if (anim) anim->SetBool("openBox", true);
}

void CountDownv2::StartClock() {
  Controller::isPlayable = true;
  isCounting = true;
  StartRoutine(Timer());
}

engine::Routine CountDownv2::Timer() {
  // Zero is shown for a full second too, so 30 takes 31 waits.
  while (temp >= 0) {
    if (timerTxt) timerTxt->text = ClockText(temp);
    if (temp == 10 && countDown5s) countDown5s->PlaySound(0, -1);
    co_await engine::Wait(1);
    temp -= 1;
  }
  // A play already won stays won, even when the last rim piece went in the last second.
  if (Controller::isWin) co_return;
  if (instruction) instruction->SetActive(false);
  Controller::isEnd = true;
  isCounting = false;
  if (engine::GameObject* panel = Panel()) panel->SetActive(false);
  if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(false, false);
}

void CountDownv2::Update() {
  if (!isCounting && timerTxt) timerTxt->text = "00:00";
  if (Controller::isEnd || Controller::isWin) {
    if (engine::GameObject* panel = Panel()) panel->SetActive(false);
    if (countDown5s) countDown5s->Pause();
  }
  if (Controller::isRevive) {
    Controller::missCount = 0;
    if (engine::GameObject* panel = Panel()) panel->SetActive(true);
    if (countDown5s) countDown5s->UnPause();
    Controller::canShowRev = true;
    // Cleared here so that one revive is handled once; canShowRev is open again for another offer.
    Controller::isRevive = false;
  }
}

}  // namespace candy
