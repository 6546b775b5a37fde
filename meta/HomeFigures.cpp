/*
 * Passes the state wanted for each home figure to its animator. Callers set ani and then call
 * ReloadAnimation, which returns at once while ani still equals ani_Apply, the state last taken.
 */
#include "core/hub/Form_GamePlay.h"
#include "core/hub/IRedLightGreenLight.h"
#include "core/hub/SceneManager.h"
#include "meta/AIPlayer_Home.h"
#include "meta/MyPlayer_Home.h"

void MyPlayer_Home::Start() {
  idChar = 0;
  ReloadAnimation();
}

void MyPlayer_Home::ReloadAnimation() {
  if (ani == ani_Apply) return;
  // A pose never replaces the in-game idle.
  if (ani_Apply == Ani_State::Idle_InGame && ani == Ani_State::Pose_InGame) ani = Ani_State::Idle_InGame;
  ani_Apply = ani;
  if (!animator) return;
  const struct {
    const char* name;
    Ani_State state;
  } flags[] = {{"Idle", Ani_State::Idle},     {"Run", Ani_State::Run},       {"Dead", Ani_State::Dead},
               {"Win", Ani_State::Win},       {"Dance", Ani_State::Dance},   {"Attack", Ani_State::Attack},
               {"Ulti", Ani_State::Ulti},     {"Walk_Up", Ani_State::Walk_Up}, {"Idle_InGame", Ani_State::Idle_InGame}};
  // Writing all nine flags turns the previous state's off. Pose_InGame has no flag, so it clears
  // them all and acts through the integer below.
  for (const auto& f : flags) animator->SetBool(f.name, ani_Apply == f.state);
  int pose = 0;
  if (ani_Apply == Ani_State::Pose_InGame) {
    SceneManager* hub = SceneManager::ins;
    Form_GamePlay* play = hub ? hub->form_GamePlay.get() : nullptr;
    // The turn wraps into 1 to 10: turn 0 gives 1, turn 9 gives 10 and turn 10 gives 1 again. Zero
    // is left for no pose.
    if (play && play->redLightGreenLight) pose = play->redLightGreenLight->DollTurn() % 10 + 1;
  }
  animator->SetInteger("Pose_InGame", pose);
}

void AIPlayer_Home::Awake() {
  idChar = 1;
  ReloadAnimation();
}

void AIPlayer_Home::ReloadAnimation() {
  if (ani == ani_Apply) return;
  ani_Apply = ani;
  // The value sent is idPose, not the state, so a new idPose reaches the animator only when ani
  // changes too.
  if (animator) animator->SetInteger("Pose_InHome", idPose);
}
