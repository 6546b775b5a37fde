/*
 * Gives a character's animator its starting flags and clears isUser on its appearance component.
 */
#include "meta/L2_AnimationManager.h"

#include "core/root/GameEnums.h"
#include "meta/PlayerSkinManager.h"

void L2_AnimationManager::Awake() {
  if (animator) {
    // Idle and Walk_Up get opposite values and the rest are cleared, so exactly one flag starts
    // true.
    animator->SetBool(ToString(Ani_State::Idle), !isMinion);
    for (Ani_State s : {Ani_State::Run, Ani_State::Dead, Ani_State::Win, Ani_State::Dance, Ani_State::Attack,
                        Ani_State::Ulti})
      animator->SetBool(ToString(s), false);
    animator->SetBool(ToString(Ani_State::Walk_Up), isMinion);
    animator->SetBool(ToString(Ani_State::Idle_InGame), false);
  }
  if (PlayerSkinManager) PlayerSkinManager->isUser = false;
}
