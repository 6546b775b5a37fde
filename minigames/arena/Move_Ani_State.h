#pragma once
// The fighters' animation states and the one table that turns a state into the animator's
// bool parameters. The runner's states have the same members and values and go through the
// same table.
#include <string_view>

#include "engine/anim/Animator.h"

namespace arena {

#define MOVE_ANI_STATE_MEMBERS(X) \
  X(None, 0) \
  X(Idle, 1) \
  X(Walk, 2) \
  X(Run, 3) \
  X(Attack, 4) \
  X(Dance, 5) \
  X(Dead, 6) \
  X(Win, 7) \
  X(OutGame_Dead, 8) \
  X(OutGame_Idle, 9) \
  X(Free_Run, 10) \
  X(Free_Idle, 11) \
  X(Attack_RunToEnemy, 12) \
  X(Attack_IdleStartAutoAttack, 13) \
  X(Attack_IdleDelayAttack, 14) \
  X(Attack_IdleWaitAttack, 15) \
  X(Attack_Attack, 16) \
  X(Attack_IdleAfterAttack, 17) \
  X(Attack_RunToDodge, 18) \
  X(Dead_Dead, 19) \
  X(Ulti, 20) \
  X(Attack_Ulti, 21) \
  X(Attack_Zombie, 22)

#define MOVE_ANI_STATE_MEMBER(name, value) name = value,
enum class Move_Ani_State { MOVE_ANI_STATE_MEMBERS(MOVE_ANI_STATE_MEMBER) };
#undef MOVE_ANI_STATE_MEMBER

std::string_view ToString(Move_Ani_State s);

// Sets the animator's parameters for a state; a state the table lacks is logged and sets
// nothing. Any enumeration with the same values may be passed.
void ApplyAniParameters(engine::Animator* anim, Move_Ani_State s);
template <class State>
void ApplyAniParameters(engine::Animator* anim, State s) {
  ApplyAniParameters(anim, static_cast<Move_Ani_State>(static_cast<int>(s)));
}

// The fighters' ReloadAnimation: applies the wanted state when it differs from the one last
// applied. Returns whether it did.
template <class State>
bool ReloadAnimation(engine::Animator* anim, State ani, State& ani_Apply) {
  if (ani == ani_Apply) return false;
  ani_Apply = ani;
  ApplyAniParameters(anim, ani);
  return true;
}

}  // namespace arena
