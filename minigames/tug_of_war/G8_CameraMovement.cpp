/*
 * Moves the camera through the match: an opening flight, small shifts along z with each pull, and
 * a separate sequence for losing and for winning. Update watches the game manager's flags and
 * starts each sequence once, guarded by moveStartGame and moveEndGame. Later steps are chained by
 * tween callbacks and by delayed calls that go by name.
 */
#include "minigames/tug_of_war/G8_CameraMovement.h"

#include "core/hub/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

engine::Ref<G8_CameraMovement> G8_CameraMovement::Ins;

using engine::Tweens;
using engine::Vector3;

void G8_CameraMovement::Awake() {
  Ins = this;
  // Invoke finds its target by these strings, so a renamed step must be changed here and at its
  // Invoke calls.
  Method("MoveToTamsa", [this] { MoveToTamsa(); });
  Method("WinGameMoving", [this] { WinGameMoving(); });
}

void G8_CameraMovement::OnDestroy() {
  // Clears the shared reference only if it still points here, so a newer camera that has replaced
  // it is kept.
  if (Ins.get() == this) Ins = nullptr;
}

void G8_CameraMovement::Start() {
  gameManager = G8_GameManager::Ins;
  matchManager = G8_MatchManager::Ins;
  startGamePos = Vector3(-5, 20, 15);
  startGameRot = Vector3(55, 65, 0);
  startGamePos2 = Vector3(-40, 45, 18);
  startGamePos1 = Vector3(-5.15f, 20.5f, -3);
  startGameRot1 = Vector3(22, 24.25f, -0.315f);
  loseGamePos = Vector3(-5, 20, 14);
  loseGameRot = Vector3(55, 65, 0);
  winGamePosStart = Vector3(0.85f, 33, 14);
  winGamePosEnd = Vector3(0.85f, 28, 10);
  winGameRot = Vector3(45, 180, 0);
  watchTamsaPos = Vector3(-9, 3, 15);
}

void G8_CameraMovement::Update() {
  G8_GameManager* gm = gameManager.get();
  if (moveEndGame || !gm) return;
  if (!gm->isStartGame && !moveStartGame) {
    moveStartGame = true;
    StartGameMoving();
  }
  if (gm->isLose) {
    SendMonsters(false);
    moveEndGame = true;
    LoseGameMoving();
    return;
  }
  G8_Guillotine* blade = G8_Guillotine::Ins.get();
  // A win waits for the blade to finish, whereas a loss is acted on at once.
  if (gm->isWin && blade && blade->finishGuillotine) {
    SendMonsters(true);
    moveEndGame = true;
    // Both delays count from now: the first move runs from 1 to 3 seconds, then the view rests
    // until 6.5.
    Invoke("MoveToTamsa", 1);
    Invoke("WinGameMoving", 6.5f);
  }
}

void G8_CameraMovement::SendMonsters(bool won) {
  G8_GameManager* gm = gameManager.get();
  if (!gm) return;
  for (auto& monster : gm->listGrumbo) {
    if (!monster) continue;
    if (won)
      monster->Hunter();
    else
      monster->HunterLose();
  }
}

void G8_CameraMovement::StartGameMoving() {
  // The tween may outlast this object, so the callback checks a Ref before using it.
  engine::Ref<G8_CameraMovement> self(this);
  Tweens::Move(transform(), startGamePos2, 5)->OnComplete([self] {
    if (self) self->WaitAndRotate();
  });
}

void G8_CameraMovement::WaitAndRotate() {
  // So short a turn is in effect a cut, matching the position set directly on the next line.
  Tweens::Rotate(transform(), startGameRot1, 0.0001f);
  transform()->SetPosition(startGamePos1);
  if (G8_GameManager* gm = gameManager.get()) {
    if (gm->startPanel) gm->startPanel->SetActive(true);
    engine::GameObject* play = gm->isGameplay1 ? gm->gamePlayPanel.get() : gm->gamePlayPanel_GP2.get();
    if (play) play->SetActive(true);
  }
  LookAtCam();
}

void G8_CameraMovement::LookAtCam() {
  if (!playerPointer) return;
  // Faces the camera: its forward points away from it, so its front is what the camera sees.
  const Vector3 away = playerPointer->position() * 2 - transform()->position();
  playerPointer->LookAt(away);
}

void G8_CameraMovement::PreWinMoving() {
  Tweens::Move(transform(), startGamePos, 1);
  Tweens::Rotate(transform(), startGameRot, 1);
  LookAtCam();
  if (outlineEffect) outlineEffect->SetEnabled(false);
}

void G8_CameraMovement::LoseGameMoving() {
  Tweens::Move(transform(), loseGamePos, movingEndDuration);
  Tweens::Rotate(transform(), loseGameRot, movingEndDuration);
  // Starts 2 seconds into the ending and sends the camera on to the spot that the win sequence
  // visits too.
  Invoke("MoveToTamsa", 2);
}

void G8_CameraMovement::MoveToTamsa() { Tweens::Move(transform(), watchTamsaPos, 2); }

void G8_CameraMovement::WinGameMoving() {
  LookAtCam();
  Tweens::Rotate(transform(), winGameRot, 1);
  engine::Ref<G8_CameraMovement> self(this);
  Tweens::Move(transform(), winGamePosStart, 1)->OnComplete([self] {
    if (!self) return;
    self->LookAtCam();
    if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(true, false);
  });
}

void G8_CameraMovement::MoveZ(float by) {
  // The target is measured from where the camera is at the moment of the call, and only z changes.
  Vector3 to = transform()->position();
  to.z += by;
  Tweens::Move(transform(), to, 0.5f);
}

void G8_CameraMovement::PulledMove() {
  if (matchManager) MoveZ(matchManager->pulledDistance);
}

void G8_CameraMovement::IsPulledMove() {
  if (matchManager) MoveZ(matchManager->isPulledDistance);
}

}  // namespace tug_of_war
