/*
 * Each fixed step turns a held pointer into running: it plays the run state, moves the body along
 * its own forward and then turns it to the shared drag direction. Nothing happens while
 * isCanControl is off; a death switches it off on the next step, and BringPlayerToLive switches it
 * back on.
 */
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"

#include "core/helpers/TouchRotateSingle.h"
#include "core/sound/SoundObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"

namespace sut_dat {

void Sut_Dat_MyPlayer::Awake() {
  if (audio_Run) audio_Run->Disable();
  isCanControl = false;
}

void Sut_Dat_MyPlayer::Start() {
  timeMove = 0;
  idChar = 0;
}

void Sut_Dat_MyPlayer::FixedUpdate() {
  if (!isCanControl) return;
  if (isDie) {
    isCanControl = false;
    Sut_Dat_PlayerController* controller = Sut_Dat_PlayerController::instance.get();
    // isFall means a snowball hit, which played this state at the moment of contact.
    if (!controller || !controller->isFall) Play("Dead");
    return;
  }
  isRebornByAds = false;
  if (!engine::Input::GetMouseButton(0)) {
    timeMove = 0;
    Play("Idle_InGame");
    if (audio_Run) audio_Run->Disable();
    ani = Ani_State::Idle_InGame;
    return;
  }
  Play("Run");
  if (audio_Run) audio_Run->Enable();
  ani = Ani_State::Run;
  const float dt = engine::Time::deltaTime();
  timeMove += dt;
  engine::Transform* turn = tran_Rotate ? tran_Rotate.get() : transform();
  moveDirection = turn->forward();
  transform()->SetPosition(transform()->position() + transform()->forward() * dt * speed);
  // With no drag there is no direction to look along, so the last facing stays.
  if (TouchRotateSingle::eulerRotation != engine::Vector3::zero)
    turn->SetLocalRotation(engine::Quaternion::LookRotation(TouchRotateSingle::eulerRotation));
}

}  // namespace sut_dat
