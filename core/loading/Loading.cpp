/*
 * Starts an endless routine on enable that changes the label's text every quarter second, wrapping
 * after the third.
 */
#include "core/loading/Loading.h"

void Loading::OnEnable() {
  loading = GetComponent<engine::ui::Text>();
  StartRoutine(Animate());
}

engine::Routine Loading::Animate() {
  static const char* const frames[] = {"Loading.", "Loading..", "Loading..."};
  for (int i = 0;; i = (i + 1) % 3) {
    if (loading) loading->SetText(frames[i]);
    co_await engine::Wait(0.25);
  }
}
