/*
 * Puts the guard's chosen pose into its animator on enable, and skips the work when that pose was
 * already applied.
 */
#include "minigames/red_light/Army.h"

namespace red_light {

void Army::OnEnable() {
  if (ani == ani_Apply) return;
  ani_Apply = ani;
  if (!animator) return;
  animator->SetBool("Idle_Army", ani_Apply == Ani_State::Idle_Army);
  animator->SetBool("Attack_Army_Pistol", ani_Apply == Ani_State::Attack_Army_Pistol);
  animator->SetBool("Attack_Army_AK", ani_Apply == Ani_State::Attack_Army_AK);
}

}  // namespace red_light
