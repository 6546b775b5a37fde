/*
 * Builds the bridge once, in Start: rows of glass one step apart, linked through nextGround from
 * the start ground to the goal. The start ground and the rows become children of this transform,
 * and both routines walk that child list, one to hint the rows when a new-mode play starts, the
 * other to shatter them after the goal.
 */
#include "minigames/glass_bridge/GenGlass.h"

#include <algorithm>

#include "core/sound/SoundObject.h"
#include "engine/core/World.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/ManageCamGlass.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/ManageUIGlass.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

void GenGlass::Start() {
  GlassObj = engine::Resources::Load("GlassObjectNew");
  GoalObj = engine::Resources::Load("GoalObjectWood");
  fxBorken = engine::Resources::Load("FX_BrokenGlass");
  nextGenVector = engine::Vector3(0, 0, distancePerG);
  // The first row stands one full step beyond the start ground, or beyond this object if there is
  // none.
  groundGenPos = (groundStart ? groundStart->position() : transform()->position()) + nextGenVector;
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnPlayerGoal(); });
  BrenvikHandle* hub = BrenvikHandle::Instance();
  if (hub && hub->isNewGamePlay) BrenvikHandle::OnBrenvikStart.AddListener(this, [this] { StartHintAllGlass(); });
  // The call also sets the record's current level. It must come before GenGround, which reads
  // numOfG.
  numOfG = BrenvikHandle::SetupLevelData(UserData::Instance()).numOfGround;
  GenGround();
}

void GenGlass::GenGround() {
  // The goal needs a row to stand beyond.
  const int rows = std::max(numOfG, 1);
  for (int i = 0; i < rows; ++i) {
    engine::GameObject* row = engine::Instantiate(GlassObj);
    // A row that cannot be made ends the building, goal included.
    if (!row) return;
    row->transform()->SetPosition(groundGenPos);
    row->transform()->SetRotation(engine::Quaternion::identity);
    groundGenPos = groundGenPos + nextGenVector;
    auto* glass = row->GetComponent<ManageGlassObj>();
    // Rows count from 0, so a 0 in lightRows marks the first row.
    if (glass) glass->isTrigger = std::ranges::find(lightRows, i) != lightRows.end();
    if (i == 0) {
      if (groundStart) {
        if (auto* start = groundStart->gameObject()->GetComponent<ManageGlassObj>()) start->nextGround = row;
        // As a child, the start ground takes its turn in the hint and shatter loops too.
        groundStart->SetParent(transform(), true);
      }
    } else if (beforeNextGround) {
      if (auto* before = beforeNextGround->GetComponent<ManageGlassObj>()) before->nextGround = row;
    }
    beforeNextGround = row;
    row->transform()->SetParent(transform(), true);
  }
  // The loop ends one step past the last row; one step back and half a step on puts the goal just
  // beyond it. With three rows at 1, 2 and 3 steps, the goal stands at 3.5.
  groundGenPos = groundGenPos - nextGenVector + nextGenVector * 0.5f;
  engine::GameObject* goal = engine::Instantiate(GoalObj);
  if (!goal) return;
  goal->transform()->SetPosition(groundGenPos);
  goal->transform()->SetRotation(engine::Quaternion::identity);
  if (beforeNextGround) {
    if (auto* last = beforeNextGround->GetComponent<ManageGlassObj>()) last->nextGround = goal;
  }
}

void GenGlass::OnPlayerGoal() { StartRoutine(AtiveBlowBridge()); }
void GenGlass::StartHintAllGlass() { StartRoutine(ActiveHintBrige()); }

engine::Routine GenGlass::ActiveHintBrige() {
  co_await engine::NextFrame();
  const int n = transform()->childCount();
  // The count is fixed at the start but checked again after each wait, because children may go
  // meanwhile. A child without ManageGlassObj still costs its 0.3 seconds.
  for (int i = 0; i < n && i < transform()->childCount(); ++i) {
    co_await engine::Wait(0.3);
    if (i >= transform()->childCount()) break;
    if (auto* row = transform()->GetChild(i)->gameObject()->GetComponent<ManageGlassObj>()) row->Hint1();
  }
  BrenvikHandle::OnHintAllGlass.Invoke();
  co_await engine::Wait(1.5);
  if (ManageCamGlass* cam = ManageCamGlass::Instance()) cam->LerpCamNewPlaymode();
  co_await engine::Wait(1);
  // The play may have been decided meanwhile; the clock starts only for a live play.
  ManageUIGlass* ui = ManageUIGlass::Instance();
  BrenvikHandle* hub = BrenvikHandle::Instance();
  if (ui && !(hub && (hub->isGoal || hub->isGameOver))) ui->canGlobalCD = true;
}

engine::Routine GenGlass::AtiveBlowBridge() {
  co_await engine::Wait(1.3);
  if (auto* sound = GetComponent<SoundObject>()) sound->PlaySound(0, -1);
  for (int i = 0; i < transform()->childCount(); ++i) {
    co_await engine::Wait(delayPerBroke);
    // The wait may have outlived some children, so the index is checked again before GetChild.
    if (i >= transform()->childCount()) break;
    engine::Transform* child = transform()->GetChild(i);
    if (engine::GameObject* fx = engine::Instantiate(fxBorken)) {
      fx->transform()->SetPosition(child->position());
      fx->transform()->SetRotation(engine::Quaternion::identity);
      engine::Destroy(fx, 1.5);
    }
    // Only the first two children are hidden; the piece itself and its other children stay active.
    for (int k = 0; k < 2 && k < child->childCount(); ++k) child->GetChild(k)->gameObject()->SetActive(false);
  }
}

}  // namespace Brenvik3
