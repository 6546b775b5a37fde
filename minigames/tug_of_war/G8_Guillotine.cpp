/*
 * Waits for a win or a loss, then drops the blade once. Update latches doGuillotine so that later
 * frames do not book a second drop, Invoke calls DoGuillotine a second later, and the end of the
 * tween raises finishGuillotine, which the hanging figures wait for.
 */
#include "minigames/tug_of_war/G8_Guillotine.h"

#include "core/sound/SoundObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/tug_of_war/G8_GameManager.h"

namespace tug_of_war {

engine::Ref<G8_Guillotine> G8_Guillotine::Ins;

void G8_Guillotine::Awake() {
  Ins = this;
  Method("DoGuillotine", [this] { DoGuillotine(); });
}

void G8_Guillotine::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

void G8_Guillotine::Update() {
  G8_GameManager* gm = G8_GameManager::Ins.get();
  if (!gm || !(gm->isWin || gm->isLose) || gm->isEndGame || doGuillotine) return;
  WaitAndDoGuillotine();
}

void G8_Guillotine::WaitAndDoGuillotine() {
  doGuillotine = true;
  Invoke("DoGuillotine", 1);
}

void G8_Guillotine::DoGuillotine() {
  if (soundController) soundController->PlaySound(0, -1);
  engine::Vector3 to = transform()->localPosition();
  to.y -= movingDist;
  // The blade may be destroyed before the tween ends, so the callback checks its reference first.
  engine::Ref<G8_Guillotine> self(this);
  engine::Tweens::LocalMove(transform(), to, duration)->OnComplete([self] {
    if (self) self->finishGuillotine = true;
  });
}

}  // namespace tug_of_war
