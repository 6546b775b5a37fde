/*
 * Keeps a figure on its rope until the blade reports finishGuillotine, then hands it to physics.
 * Update does the release once, with canFall as its latch, and the later hit on an object tagged
 * Respawn runs the death once, with isDie on the child controller as the latch.
 */
#include "minigames/tug_of_war/G8_CharacterFall.h"

#include "core/sound/SoundObject.h"
#include "engine/physics/Collision.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_PlayerController.h"

namespace tug_of_war {

void G8_CharacterFall::Start() {
  anim = GetComponentInChildren<G8_PlayerController>();
  guillotine = G8_Guillotine::Ins;
  if (effectBlood) effectBlood->SetActive(false);
}

void G8_CharacterFall::Update() {
  if (canFall || !guillotine || !guillotine->finishGuillotine) return;
  canFall = true;
  if (anim) anim->Falling();
  transform()->SetParent(nullptr, true);
  if (rb) rb->SetUseGravity(true);
  // A trigger gets no OnCollisionEnter, so the collider has to turn solid here for the landing to
  // be noticed.
  if (col) col->SetIsTrigger(false);
  if (canScream && soundController) soundController->PlaySound(0, -1);
}

void G8_CharacterFall::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Respawn")) return;
  if (!anim || anim->isDie) return;
  anim->isDie = true;
  anim->Die();
  if (effectBlood) effectBlood->SetActive(true);
  if (dieCol) dieCol->SetActive(true);
  if (col) col->SetEnabled(false);
  // A floor without a sound player makes no sound.
  if (auto* sound = c.gameObject->GetComponent<SoundObject>()) sound->PlaySound(0, -1);
}

}  // namespace tug_of_war
