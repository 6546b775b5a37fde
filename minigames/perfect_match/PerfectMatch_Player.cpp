/*
 * Ends the match for a player who falls. Start finds the sound object on the parent and the hips
 * by their place in the hierarchy. Update polls the hips' height and, the first time it is too
 * low, records the fall with the game manager, switches to the falling animation and starts
 * GoLimp, which later hands the body over to its joints.
 */
#include "minigames/perfect_match/PerfectMatch_Player.h"

#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"

namespace perfect_match {

engine::Ref<PerfectMatch_Player> PerfectMatch_Player::ins;

void GoLimpUnder(engine::GameObject* body) {
  if (!body) return;
  for (PerfectMatch_CopyMotion* m : body->GetComponentsInChildren<PerfectMatch_CopyMotion>()) m->SetEnabled(false);
  for (engine::ConfigurableJoint* j : body->GetComponentsInChildren<engine::ConfigurableJoint>()) {
    // Only the springs change; the other drive settings stay as they were.
    j->angularXDrive.positionSpring = 200;
    j->angularYZDrive.positionSpring = 200;
  }
}

void PerfectMatch_Player::Awake() { ins = this; }

void PerfectMatch_Player::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void PerfectMatch_Player::Start() {
  if (transform()->parent()) soundObject = transform()->parent()->GetComponent<SoundObject>();
  // The hips must be the first child of the first child; otherwise hipTransform stays null and no
  // fall is detected.
  if (transform()->childCount() > 0 && transform()->GetChild(0)->childCount() > 0)
    hipTransform = transform()->GetChild(0)->GetChild(0);
}

void PerfectMatch_Player::Update() {
  // A height of exactly -0.5 is not yet a fall. The died flag makes the rest run once per fall.
  if (died || !hipTransform || hipTransform->position().y >= kFallHeight) return;
  died = true;
  if (soundObject) {
    soundObject->UnPause();
    soundObject->PlaySound(engine::Random::RangeInclusive(1, 3), -1);
  }
  PerfectMatch_PlayerControll* mover = transform()->parent() ? transform()->parent()->GetComponent<PerfectMatch_PlayerControll>() : nullptr;
  if (PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get()) {
    // Keeps the clock's reading at the moment of the fall.
    gm->thoiGianLucChet = gm->thoiGian36s;
    gm->endGame = true;
    gm->playerAlive = false;
  }
  if (mover) {
    if (auto* body = mover->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    engine::Transform* root = mover->transform();
    // Chosen by position, so reordering the root's children changes which one is hidden.
    if (root->childCount() > 3) root->GetChild(3)->gameObject()->SetActive(false);
    if (mover->playerAnimator) {
      mover->playerAnimator->SetBool("isRun", false);
      mover->playerAnimator->SetBool("isFall", true);
    }
  }
  StartRoutine(GoLimp());
}

engine::Routine PerfectMatch_Player::GoLimp() {
  // Leaves the falling animation 0.6 seconds to show.
  co_await engine::Wait(0.6f);
  PerfectMatch_PlayerControll* mover = transform()->parent() ? transform()->parent()->GetComponent<PerfectMatch_PlayerControll>() : nullptr;
  // Off before the joints slacken, as a running animator would keep posing the bones.
  if (mover && mover->playerAnimator) mover->playerAnimator->SetEnabled(false);
  GoLimpUnder(gameObject());
}

}  // namespace perfect_match
