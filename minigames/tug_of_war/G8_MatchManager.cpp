/*
 * Drives the rope match by moving one root object along z, with both teams, the rope and the flag
 * as its children. A side's step is requested by raising Pulled or IsPulled and clearing the
 * matching Can flag; Update takes the request, sets the pose of both teams and starts a tween that
 * raises the Can flag again when it is done. Update also turns the position and the fall counts
 * into isWin or isLose on the shared game manager, then repeats the matching ending each frame
 * until the guillotine reports that it has finished.
 */
#include "minigames/tug_of_war/G8_MatchManager.h"

#include <memory>

#include "core/hub/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_PlayerController.h"

namespace tug_of_war {

engine::Ref<G8_MatchManager> G8_MatchManager::Ins;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

bool Present(const engine::Ref<G8_PlayerController>& p) {
  // Pullers hidden by SetNumberPlayer fail the activeInHierarchy test, so they get no win pose.
  return p && p->gameObject()->activeInHierarchy() && !p->isDie;
}

}  // namespace

void G8_MatchManager::Awake() {
  Ins = this;
  // WonEnding invokes this method by name, so the name has to be registered first.
  Method("DanceWin", [this] { DanceWin(); });
}

void G8_MatchManager::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

void G8_MatchManager::Start() {
  gameManager = G8_GameManager::Ins;
  guillotine = G8_Guillotine::Ins;
  MyTeamFall = 0;
  EnemyTeamFall = 0;
}

void G8_MatchManager::SetNumberPlayer(int num) {
  // Hides the pullers from index num up. A negative num counts as 0, because the cast to size_t
  // would otherwise give a huge index and hide nobody.
  for (std::size_t i = static_cast<std::size_t>(num < 0 ? 0 : num); i < teamAnims.size(); ++i)
    if (teamAnims[i]) teamAnims[i]->gameObject()->SetActive(false);
}

void G8_MatchManager::StartMatch() {
  for (auto& p : teamAnims)
    if (p) p->StartPulling();
  for (auto& p : enemyAnims)
    if (p) p->StartPulling();
}

void G8_MatchManager::StartPull() {
  for (auto& p : teamAnims)
    if (p) p->MoveBackward();
  for (auto& p : enemyAnims)
    if (p) p->MoveForward();
}

void G8_MatchManager::StartBeingPulled() {
  for (auto& p : enemyAnims)
    if (p) p->MoveBackward();
  for (auto& p : teamAnims)
    if (p) p->MoveForward();
}

void G8_MatchManager::DanceWin() {
  for (auto& p : teamAnims)
    if (p) p->DanceAnim();
}

void G8_MatchManager::Ultimate(bool canUlti) {
  if (canUlti) {
    for (auto& p : enemyAnims)
      if (p) p->Slip();
    return;
  }
  for (auto& p : teamAnims)
    if (p) p->Slip();
  for (auto& p : enemyAnims)
    if (p) p->StandUpPull();
}

void G8_MatchManager::EnemyAlwaysPull() { StartRoutine(IE_EnemyAlwaysPull()); }

engine::Routine G8_MatchManager::IE_EnemyAlwaysPull() {
  for (;;) {
    co_await engine::Wait(3);
    if (!IsPulled && CanPull && CanBePulled) IsPulled = true;
    if (CanPull && CanBePulled) {
      IsPulled = true;
      CanBePulled = false;
    }
  }
}

void G8_MatchManager::Step(float by, float seconds, bool* doneFlag) {
  engine::Transform* root = transform();
  auto last = std::make_shared<float>(0.0f);
  engine::Ref<G8_MatchManager> self(this);
  engine::Tweens::Float(
      0, by, seconds,
      [root, last](float v) {
        // Only the change since the last call is added, so two tweens can move the root at once:
        // going from -0.3 to -0.5 adds -0.2 to whatever z is now.
        engine::Vector3 p = root->position();
        p.z += v - *last;
        *last = v;
        root->SetPosition(p);
      },
      root)
      ->OnComplete([self, doneFlag] {
        // doneFlag points at a field of this object, so it is written only while the object still
        // exists.
        if (self) *doneFlag = true;
      });
}

void G8_MatchManager::Update() {
  G8_GameManager* gm = gameManager.get();
  if (!gm || !gm->isStartGame || gm->isEndGame) return;
  const float z = transform()->position().z;
  // The first result stands: a decided match is never decided again the other way.
  if (!gm->isWin && !gm->isLose) {
    // With the header's defaults, six team steps of -1.25 and no rival step take z from 17.5 to
    // 10, a win. MaxFaller must be above 0 by now, or zero falls would already count as a loss.
    if (z >= loseDistZ || MyTeamFall >= MaxFaller)
      gm->isLose = true;
    else if (z <= winDistZ || EnemyTeamFall >= MaxFaller)
      gm->isWin = true;
  }
  if (!gm->isLose && IsPulled && !CanBePulled) {
    IsPulled = false;
    StartBeingPulled();
    Step(isPulledDistance, isPulledDuration, &CanBePulled);
  }
  if (!gm->isWin && Pulled && !CanPull) {
    Pulled = false;
    StartPull();
    Step(pulledDistance, pullDuration, &CanPull);
  }
  if (gm->isWin) WonEnding();
  if (gm->isLose) LostEnding();
}

void G8_MatchManager::DropHangingRope(engine::Transform* hanging) {
  if (!hanging) return;
  if (auto* body = hanging->gameObject()->GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
  // The sway animator would go on writing the rope's rotation against the physics.
  if (auto* animator = hanging->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void G8_MatchManager::WonEnding() {
  G8_GameManager* gm = gameManager.get();
  if (!gm->isWin || gm->isEndGame) return;
  Show(gm->effectGreenLight, false);
  if (flag && flag->transform()->parent()) flag->transform()->SetParent(nullptr, true);
  Show(rope, false);
  Show(enemyTeam, false);
  if (enemyHangingRope) enemyHangingRope->gameObject()->SetActive(true);
  Show(myPullRope, true);
  if (!guillotine || !guillotine->finishGuillotine) return;
  // Ends the per-frame calls, since Update returns once isEndGame is set; what follows runs once.
  gm->isEndGame = true;
  for (auto& p : teamAnims)
    if (Present(p)) p->WinAnim();
  Invoke("DanceWin", 3);
  DropHangingRope(enemyHangingRope.get());
  Show(flag, false);
  Show(myPullRope, false);
  Show(gm->gamePlayPanel, false);
  Show(gm->gamePlayPanel_GP2, false);
  Show(gm->effectRedLightBlur, false);
}

void G8_MatchManager::LostEnding() {
  G8_GameManager* gm = gameManager.get();
  if (!gm->isLose || gm->isEndGame) return;
  Show(gm->effectGreenLight, false);
  if (flag && flag->transform()->parent()) flag->transform()->SetParent(nullptr, true);
  Show(rope, false);
  Show(myTeam, false);
  if (myHangingRope) myHangingRope->gameObject()->SetActive(true);
  Show(enemyPullRope, true);
  Show(gm->effectRedLight, true);
  if (!guillotine || !guillotine->finishGuillotine) return;
  gm->isEndGame = true;
  for (auto& p : enemyAnims)
    if (Present(p)) p->WinAnim();
  DropHangingRope(myHangingRope.get());
  Show(flag, false);
  Show(enemyPullRope, false);
  Show(gm->gamePlayPanel, false);
  Show(gm->gamePlayPanel_GP2, false);
  Show(gm->effectRedLight, false);
  Show(gm->effectRedLightBlur, false);
  if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(false, false);
}

}  // namespace tug_of_war
