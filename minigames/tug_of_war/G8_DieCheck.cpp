/*
 * Probes the ground under a puller on each physics step while the match runs, and drops it from
 * its parent when the probe finds nothing. The fall ends in OnCollisionEnter, which runs the death
 * once on an object tagged Respawn, with isDie as its latch.
 */
#include "minigames/tug_of_war/G8_DieCheck.h"

#include "core/sound/SoundObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_PlayerController.h"

namespace tug_of_war {

void G8_DieCheck::Start() { anim = GetComponentInChildren<G8_PlayerController>(); }

void G8_DieCheck::FixedUpdate() {
  G8_GameManager* gm = G8_GameManager::Ins.get();
  if (!gm || !gm->isStartGame || gm->isEndGame || !groundCheck) return;
  isGrounded = !engine::Physics::OverlapSphere(groundCheck->position(), kProbeRadius, groundMask,
                                               engine::QueryTriggerInteraction::Ignore)
                    .empty();
  if (isGrounded) return;
  if (anim) anim->Falling();
  // The probe goes on after the fall has begun, so the parent is checked: it is null from the
  // second step on.
  if (transform()->parent()) transform()->SetParent(nullptr, true);
}

void G8_DieCheck::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Respawn")) return;
  if (!anim || anim->isDie) return;
  anim->isDie = true;
  anim->Die();
  if (effectBlood) effectBlood->SetActive(true);
  if (dieCol) dieCol->SetActive(true);
  if (col) col->SetEnabled(false);
  if (auto* sound = c.gameObject->GetComponent<SoundObject>()) sound->PlaySound(0, -1);
}

}  // namespace tug_of_war
