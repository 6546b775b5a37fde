/*
 * Passes state names to the animator and starts the ragdoll with a push along negative z, skipping
 * parts that were not set.
 */
#include "minigames/snow_drop/Sut_Dat_PlayerBase.h"

namespace sut_dat {

void Sut_Dat_PlayerBase::Play(const char* state) {
  if (animator) animator->Play(state);
}

void Sut_Dat_PlayerBase::Dead_Ragdoll() {
  if (m_Ragdoll && bodyColliderScript_Head)
    m_Ragdoll->StartRagdoll(bodyColliderScript_Head.get(), engine::Vector3(0, 0, -1) * 5);
}

}  // namespace sut_dat
