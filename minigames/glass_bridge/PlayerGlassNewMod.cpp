/*
 * Moves the player from row to row and turns its contacts into game events. A jump aims at a pane
 * of nextGlass; touching a pane then moves nextGlass on to the following row, so the trigger
 * handler prepares the next jump. A breaking pane raises the fall events and blocks further breaks
 * until Revive puts the player back at the start. The goal tag raises OnGoal, which this class
 * also listens to for saving progress.
 */
#include "minigames/glass_bridge/PlayerGlassNewMod.h"

#include <string>

#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/GenGlass.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/ManageUIGlass.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

using engine::Vector3;

namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// A pane's row is the component on its direct parent; a pane with no parent, or under some other
// object, gives null.
ManageGlassObj* RowOf(engine::GameObject* pane) {
  if (!pane || !pane->transform()->parent()) return nullptr;
  return pane->transform()->parent()->gameObject()->GetComponent<ManageGlassObj>();
}
}  // namespace

void PlayerGlassNewMod::Start() {
  if (startPost) startPost->SetPosition(transform()->position());
  GenGlass* gen = GenGlass::Instance();
  nextGlass = gen && gen->groundStart ? gen->groundStart->gameObject() : nullptr;
  canFX = canSound = true;
  if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
  fxBrokenGlass = engine::Resources::Load("BrokenGlass");
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnPlayerGotGoal(); });
}

void PlayerGlassNewMod::JumpToNextGlass(int num) {
  if (!nextGlass) return;
  engine::GameObject* target = nullptr;
  // The goal has no pair of panes, so the jump goes to its first child, or nowhere if it has none.
  if (Has(nextGlass->name, "Goal")) {
    if (nextGlass->transform()->childCount() > 0) target = nextGlass->transform()->GetChild(0)->gameObject();
  } else if (auto* row = nextGlass->GetComponent<ManageGlassObj>()) {
    // A num of 1 asks the row for true; any other number asks for false.
    target = row->GetGlass(num == 1);
  }
  if (target) StartRoutine(JumpToDirect(target->transform()->position()));
}

// Runs one jump, a frame at a time. The horizontal position is interpolated by time, so 0.3 s into
// a 0.6 s jump is halfway, while the height is integrated from the start velocity and gravity. The
// body's velocity is zeroed on each pass so that physics does not add its own motion.
engine::Routine PlayerGlassNewMod::JumpToDirect(Vector3 target) {
  jumping = true;
  const Vector3 start = transform()->position();
  float vy = jumpStartVelocityY;
  float height = start.y;
  float time = 0;
  auto* rig = GetComponent<engine::Rigidbody>();
  engine::Ref<engine::Rigidbody> body(rig);
  Vector3 flat(target.x - start.x, 0, target.z - start.z);
  // A zero vector gives no direction to look in, so a jump straight up or down keeps the current
  // rotation.
  if (flat != Vector3::zero) transform()->SetRotation(engine::Quaternion::LookRotation(flat));
  for (bool first = true;; first = false) {
    if (!first) {
      const float dt = engine::Time::deltaTime();
      height += vy * dt;
      vy += engine::Physics::gravity().y * dt;
      time += dt;
    }
    // Reached one frame after the fraction passes 1: the player is set exactly on the target,
    // whatever height the arc ended at, and turned to face forward.
    if (!jumping) {
      transform()->SetPosition(target);
      transform()->SetRotation(engine::Quaternion::identity);
      if (body) body->SetVelocity(Vector3::zero);
      co_return;
    }
    float fraction = jumpDuration > 0 ? time / jumpDuration : 1;
    if (fraction > 1) {
      fraction = 1;
      jumping = false;
    }
    const Vector3 at = Vector3::Lerp(start, target, fraction);
    transform()->SetPosition(Vector3(at.x, height, at.z));
    if (body) body->SetVelocity(Vector3::zero);
    co_await engine::NextFrame();
  }
}

void PlayerGlassNewMod::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  engine::Log::Error(go->name);
  if (Has(go->name, "Glass")) {
    ManageGlassObj* row = RowOf(go);
    // Updated for solid and breaking panes alike; after a break, Revive resets it to the start.
    if (row) nextGlass = row->nextGround;
    auto* box = go->GetComponent<engine::BoxCollider>();
    // Only a trigger collider breaks. canFX lets one fall through at a time, so touching a second
    // pane on the way down does nothing.
    if (box && box->isTrigger() && canFX) {
      if (canSound && !Has(go->name, "triggerFall")) {
        if (engine::GameObject* fx = engine::Instantiate(fxBrokenGlass)) {
          fx->transform()->SetPosition(transform()->position());
          engine::Destroy(fx, 3.5);
        }
      }
      if (_animator) _animator->SetTrigger("fall");
      canFX = false;
      // Raised while the pane is still active; the pane is hidden before the fall is announced.
      BrenvikHandle::OnGlassBroke.Invoke(go->transform());
      if (row) row->OnBroke();
      go->SetActive(false);
      BrenvikHandle::OnPlayerFall.Invoke();
    }
  }
  // The OnGoal listener sets isGoal_, so further goal triggers stay silent.
  if (go->tag == "goal" && !isGoal_) BrenvikHandle::OnGoal.Invoke();
}

void PlayerGlassNewMod::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject) return;
  const std::string& name = c.gameObject->name;
  if (Has(name, "sannha") || Has(name, "fallGround")) {
    if (_animator) _animator->SetTrigger("fallEnd");
    if (sound) sound->PlaySound(3, -1);
  }
}

void PlayerGlassNewMod::ActiveHint() {
  if (ManageUIGlass* ui = ManageUIGlass::Instance()) ui->canGlobalCD = true;
  if (!nextGlass) return;
  if (auto* row = nextGlass->GetComponent<ManageGlassObj>()) row->Hint();
}

void PlayerGlassNewMod::Revive() {
  GenGlass* gen = GenGlass::Instance();
  nextGlass = gen && gen->groundStart ? gen->groundStart->gameObject() : nullptr;
  canJump = true;
  if (startPost) transform()->SetPosition(startPost->position());
  canFX = true;
  if (_animator) _animator->Play("Idle");
  // Announced last, so that listeners find the player already back at the start and able to fall
  // again.
  BrenvikHandle::OnPlayerReviveComplete.Invoke();
}

void PlayerGlassNewMod::OnPlayerGotGoal() {
  // The goal counts once.
  if (isGoal_) return;
  isGoal_ = true;
  UserData* data = UserData::Instance();
  // No null test is needed: Instance falls back to default values when no record can be read.
  data->currentLevel += 1;
  data->Save();
  if (_animator) _animator->SetTrigger("goal");
}

}  // namespace Brenvik3
