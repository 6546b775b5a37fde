/*
 * Turns a fighter's state into the animator's bool parameters through one switch, and gives states
 * their names for the log. Callers normally arrive through ReloadAnimation, which skips a state
 * already applied.
 */
#include "minigames/arena/Move_Ani_State.h"

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"

namespace arena {

std::string_view ToString(Move_Ani_State s) {
  switch (s) {
// Expands the header's member list into one case per state, so a state added there gets its name
// here without further work.
#define MOVE_ANI_STATE_NAME(name, value) \
  case Move_Ani_State::name:             \
    return #name;
    MOVE_ANI_STATE_MEMBERS(MOVE_ANI_STATE_NAME)
#undef MOVE_ANI_STATE_NAME
  }
  return "";
}

namespace {

// Parameters in neither list keep their value, so a row must name whatever it needs cleared. A
// null animator is ignored.
void Set(engine::Animator* anim, std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
  if (!anim) return;
  for (const char* p : on) anim->SetBool(p, true);
  for (const char* p : off) anim->SetBool(p, false);
}

}  // namespace

void ApplyAniParameters(engine::Animator* anim, Move_Ani_State s) {
  switch (s) {
    case Move_Ani_State::Idle: Set(anim, {"IsIdle"}, {"IsDead", "IsAttack", "IsWin", "IsDance"}); break;
    // Run has no parameter of its own: it is expressed by switching the idle, dead, attack and win
    // ones off.
    case Move_Ani_State::Run: Set(anim, {}, {"IsIdle", "IsDead", "IsAttack", "IsWin"}); break;
    case Move_Ani_State::Attack: Set(anim, {"IsAttack"}, {"IsUlti", "IsDead", "IsWin"}); break;
    case Move_Ani_State::Dance: Set(anim, {"IsIdle", "IsDance"}, {"IsDead", "IsAttack", "IsWin"}); break;
    case Move_Ani_State::Dead: Set(anim, {"IsDead"}, {}); break;
    case Move_Ani_State::Win: Set(anim, {"IsWin"}, {"IsDead"}); break;
    case Move_Ani_State::Ulti: Set(anim, {"IsAttack", "IsUlti"}, {"IsDead", "IsWin"}); break;
    default: engine::Log::Error("Lỗi animationState Player" + std::string(ToString(s))); break;
  }
}

}  // namespace arena
