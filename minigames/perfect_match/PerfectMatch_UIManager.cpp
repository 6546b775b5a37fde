/*
 * Watches the game manager each frame and, when the match has ended, runs a routine that waits,
 * shows the fitting popup and clears the stick away. The static helpers find the camera and the
 * stick through the live instances, and do nothing when those are gone.
 */
#include "minigames/perfect_match/PerfectMatch_UIManager.h"

#include "core/hub/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"

namespace perfect_match {

engine::Ref<PerfectMatch_UIManager> PerfectMatch_UIManager::ins;

void PerfectMatch_UIManager::Awake() { ins = this; }

void PerfectMatch_UIManager::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void PerfectMatch_UIManager::Update() {
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (gm && gm->endGame && !UI_endgame) {
    // Latched before the start, otherwise each later frame would begin another routine.
    UI_endgame = true;
    StartRoutine(CheckEndGame());
  }
}

void PerfectMatch_UIManager::DetachCamera() {
  if (!ins) return;
  // The camera joins this object's own parent, so the player no longer carries it along.
  if (engine::Camera* camera = engine::Camera::main()) camera->transform()->SetParent(ins->transform()->parent());
}

void PerfectMatch_UIManager::HideJoystick() {
  PerfectMatch_PlayerControll* p = PerfectMatch_PlayerControll::ins.get();
  if (p && p->joystick) p->joystick->gameObject()->SetActive(false);
}

engine::Routine PerfectMatch_UIManager::CheckEndGame() {
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (!gm) co_return;
  if (gm->playerAlive) {
    co_await engine::Wait(3);
    // Read again because the manager may have gone, or the player fallen, during the three
    // seconds; the popup gets the state as it is now.
    gm = PerfectMatch_GameManager::ins.get();
    const bool standing = gm && gm->playerAlive;
    if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(standing, false);
    if (standing) DetachCamera();
    HideJoystick();
  } else {
    co_await engine::Wait(1.5f);
    // The callback can run after this routine has finished, so it keeps a Ref and tests it before
    // use.
    engine::Ref<PerfectMatch_GameManager> manager(PerfectMatch_GameManager::ins.get());
    if (SceneManager::ins)
      SceneManager::ins->ShowPopup_Revive(
          [manager] {
            if (manager) manager->RevivePlayer();
          },
          nullptr);
    DetachCamera();
    HideJoystick();
  }
}

}  // namespace perfect_match
