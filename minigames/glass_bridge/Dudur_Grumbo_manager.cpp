/*
 * Drives the hunt by two flags. A Hunter call picks a target and a delay, Hunt drops the path, and
 * StartHunt raises isHunting after the wait; Update then walks the monster until isEating pins it
 * in place. Nothing here lowers either flag, so a monster eats once.
 */
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"

#include "core/sound/PlaySound.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenComponent.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"

namespace Brenvik3 {

void Dudur_Grumbo_manager::Start() {
  if (!anim) return;
  anim->SetBool("isIdle", false);
  anim->Play("Walk");
}

void Dudur_Grumbo_manager::Hunter() { Hunt(transTargetWin, 1.5f); }
void Dudur_Grumbo_manager::HunterLose() { Hunt(transTargetLose, 2.0f); }

void Dudur_Grumbo_manager::HunterPlayer() {
  ManagePlayerGlass* player = ManagePlayerGlass::Instance();
  Hunt(player ? player->transform() : nullptr, 0.2f);
}

void Dudur_Grumbo_manager::Look() {
  if (transTargetWin) transform()->LookAt(transTargetWin.get());
}

void Dudur_Grumbo_manager::Hunt(engine::Transform* target, float wait) {
  // Once eating, later calls are ignored. A call during the walk changes the target at once, since
  // isHunting is already up and the wait holds nothing back.
  if (isEating) return;
  transTarget = target;
  if (auto* path = GetComponent<engine::TweenPath>()) {
    // Gone from this frame on, not only at its end.
    path->SetEnabled(false);
    engine::Destroy(path);
  }
  if (gameObject()->activeInHierarchy()) StartRoutine(StartHunt(wait));
}

engine::Routine Dudur_Grumbo_manager::StartHunt(float wait) {
  co_await engine::Wait(wait);
  if (transTarget) transform()->LookAt(transTarget.get());
  isHunting = true;
}

void Dudur_Grumbo_manager::Update() {
  if (!isHunting) return;
  if (isEating) {
    // Rewritten every frame, so nothing else that moves the transform can shift the seated monster
    // for long.
    transform()->SetPosition(idlePos);
    return;
  }
  if (!transTarget) return;
  const engine::Vector3 to = transTarget->position();
  if (engine::Vector3::Distance(transform()->position(), to) > kReach) {
    transform()->LookAt(to);
    // At 60 frames per second a step is 12 / 60 = 0.2 units, well inside kReach, so it does not
    // overshoot the target.
    transform()->SetPosition(transform()->position() + transform()->forward() * (kWalkSpeed * engine::Time::deltaTime()));
    return;
  }
  idlePos = transform()->position();
  isEating = true;
  if (anim) anim->Play("Sitdown");
  StartRoutine(EatSound());
}

engine::Routine Dudur_Grumbo_manager::EatSound() {
  co_await engine::Wait(1);
  if (!anim) co_return;
  if (auto* sound = anim->GetComponent<PlaySound>()) sound->RePlay();
}

}  // namespace Brenvik3
