/*
 * Runs a clock on game time and a small alive or dead state driven by a button. Dying either ends
 * the game at once or opens the revive popup, whose two callbacks lead back to Revive or GiveUp.
 */
#include "meta/MiniGamePlaceholder.h"

#include <cmath>
#include <string>

#include "core/hub/SceneManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/core/Time.h"

void MiniGamePlaceholder::Update() {
  // Game time: it stands while the hub holds the clock, as during the revive.
  playTime += engine::Time::deltaTime();
  if (txt_Clock) {
    // 65.9 seconds are floored to 65: minute 1 and s 5, which the pad turns into "1:05".
    const int seconds = static_cast<int>(std::floor(playTime));
    const int s = seconds % 60;
    txt_Clock->text = std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
  }
}

void MiniGamePlaceholder::Pose(const char* state) {
  if (!anim) return;
  anim->SetBool("Idle", false);
  anim->SetBool("Dead", false);
  anim->SetBool(state, true);
}

void MiniGamePlaceholder::Btn_Die() {
  shell::PlayClick();
  // A second press while dead must not open another popup. Revive clears the flag; GiveUp leaves
  // it set.
  if (isDead) return;
  isDead = true;
  Pose("Dead");
  if (txt_Status) txt_Status->text = "Knocked out!";
  SceneManager* hub = SceneManager::ins;
  if (!hub) return;
  if (!canRevive) {
    hub->ShowPopup_EndGame(false, false);
    return;
  }
  engine::Ref<MiniGamePlaceholder> self(this);
  hub->ShowPopup_Revive([self] {
    if (self) self->Revive();
  }, [self] {
    if (self) self->GiveUp();
  });
}

void MiniGamePlaceholder::Revive() {
  isDead = false;
  revives += 1;
  Pose("Idle");
  if (txt_Status) txt_Status->text = "Back in the game!";
}

void MiniGamePlaceholder::GiveUp() {
  if (txt_Status) txt_Status->text = "Out of the game";
}
