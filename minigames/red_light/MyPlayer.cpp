/*
 * Sets up the user's runner as racer 0 with control off, and on revival gives back the control,
 * physics, collider and layer that PlayerBase::Dead took away.
 */
#include "minigames/red_light/MyPlayer.h"

#include "core/helpers/Timer.h"

namespace red_light {

void MyPlayer::Awake() {
  PlayerBase::Awake();
  isCanControl = false;
  idChar = 0;
  myPlayer = this;
}

void MyPlayer::Reborn() {
  isCanControl = true;
  isWillBeKill = false;
  isRebornByAds = true;
  if (effectBlood) effectBlood->SetActive(false);
  if (rigid) rigid->SetIsKinematic(false);
  if (myCollider) myCollider->SetEnabled(true);
  if (m_Ragdoll) m_Ragdoll->BlendToAnimation();
  SetLayer(LayerCharacter());
  // The captured Ref lets the callback skip a player that is gone by then.
  engine::Ref<MyPlayer> self(this);
  Timer::Schedule(this, 0.02f, [self] {
    if (self && self->tran_Rotate) self->tran_Rotate->SetLocalPosition(engine::Vector3::zero);
  });
}

}  // namespace red_light
