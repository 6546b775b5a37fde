/*
 * Drives a rival through a cycle of walking, jumping, falling and returning. Update walks it to
 * startPoint and then hands over to JumpRhythm, which picks a landing point and starts the flight
 * routine. The contacts of the flight decide what follows: a pane moves nextGlass on to the
 * following ground, while a trigger pane or fall zone marks the bot dead and schedules
 * ResetToStart. The hub's events start the bot, mute it and end its run.
 */
#include "minigames/glass_bridge/ManageBotGlass.h"

#include <string>

#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/GenGlass.h"
#include "minigames/glass_bridge/GlassMaterials.h"
#include "minigames/glass_bridge/ManageGlassObj.h"

namespace Brenvik3 {

using engine::Vector3;

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

engine::GameObject* StartPlatform() {
  GenGlass* gen = GenGlass::Instance();
  return gen && gen->groundStart ? gen->groundStart->gameObject() : nullptr;
}

// The row component sits on the pane's parent, so a pane without a parent has no row.
ManageGlassObj* RowOf(engine::GameObject* pane) {
  if (!pane || !pane->transform()->parent()) return nullptr;
  return pane->transform()->parent()->gameObject()->GetComponent<ManageGlassObj>();
}

// The choice jump, shared in shape with the player's.
engine::Routine ThrowTo(ManageBotGlass* bot, Vector3 target) {
  engine::Transform* t = bot->transform();
  // This flag also steers the flight: once it is cleared, the next pass snaps to the target and
  // ends the routine.
  bot->jumping = true;
  const Vector3 start = t->position();
  float vy = bot->jumpStartVelocityY;
  float height = start.y;
  float time = 0;
  Vector3 flat(target.x - start.x, 0, target.z - start.z);
  if (flat != Vector3::zero) t->SetRotation(engine::Quaternion::LookRotation(flat));
  // The first pass adds no time, because it belongs to the frame that launched the jump.
  for (bool first = true;; first = false) {
    if (!first) {
      const float dt = engine::Time::deltaTime();
      height += vy * dt;
      vy += engine::Physics::gravity().y * dt;
      time += dt;
    }
    if (!bot->jumping) {
      t->SetPosition(target);
      t->SetRotation(engine::Quaternion::identity);
      // The exact target replaces the computed height here, so the landing does not depend on the
      // frame rate.
      if (bot->rigBody) bot->rigBody->SetVelocity(Vector3::zero);
      co_return;
    }
    // Elapsed time drives only x and z, while the height follows velocity and gravity. With a
    // duration of 0.6, 0.3 seconds puts the bot halfway across. A duration of zero or less counts
    // as complete.
    float fraction = bot->jumpDuration > 0 ? time / bot->jumpDuration : 1;
    if (fraction > 1) {
      fraction = 1;
      bot->jumping = false;
    }
    const Vector3 at = Vector3::Lerp(start, target, fraction);
    t->SetPosition(Vector3(at.x, height, at.z));
    // The body's own velocity is cleared on each pass so that physics does not add to the scripted
    // arc.
    if (bot->rigBody) bot->rigBody->SetVelocity(Vector3::zero);
    co_await engine::NextFrame();
  }
}

}  // namespace

void ManageBotGlass::Start() {
  isGameStart = isGameOver = isDeath = isGoal = canJump = false;
  canSound = canFX = true;
  // Update scales unitMoveSpeed down after the walk; the saved value lets ResetToStart undo that,
  // or the bot would slow down with each fall.
  originSpeed = unitMoveSpeed;
  startPost = transform()->position();
  fxFail = engine::Resources::Load("fxSoul");
  fxBrokenGlass = engine::Resources::Load("BrokenGlass");
  testMat = GlassMaterials::Load("itemStrengmat");
  if (!objSound) objSound = GetComponentInChildren<SoundObject>();
  BotAnimator = GetComponentInChildren<engine::Animator>();
  rigBody = GetComponent<engine::Rigidbody>();
  nextGlass = StartPlatform();
  const auto points = engine::GameObject::FindGameObjectsWithTag("startPost");
  // Only the first two tagged points are compared, and a tie takes the second. With no point at
  // all, startPoint keeps its scene value.
  if (points.size() >= 2) {
    const float d0 = Vector3::Distance(startPost, points[0]->transform()->position());
    const float d1 = Vector3::Distance(startPost, points[1]->transform()->position());
    startPoint = d0 < d1 ? points[0]->transform() : points[1]->transform();
  } else if (points.size() == 1) {
    startPoint = points[0]->transform();
  }
  BrenvikHandle::OnBrenvikStart.AddListener(this, [this] { OnGameStart(); });
  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { SetupSoundOff(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { SetupSoundOn(); });
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnPlayerGotGoal(); });
  BrenvikHandle::OnGameOver.AddListener(this, [this] { OnGameOver(); });
}

void ManageBotGlass::OnGameStart() {
  isGameStart = true;
  if (BotAnimator) BotAnimator->SetFloat("speed", unitMoveSpeed);
}
void ManageBotGlass::SetupSoundOff() { canSound = false; }
void ManageBotGlass::SetupSoundOn() { canSound = true; }
void ManageBotGlass::OnPlayerGotGoal() {
  if (BotAnimator) BotAnimator->Play("Idle");
  isGameStart = false;
}
void ManageBotGlass::OnGameOver() { isGameOver = true; }

void ManageBotGlass::Update() {
  if (isGameOver || isDeath || !isGameStart) return;
  if (canJump) JumpRhythm();
  // Tested again because JumpRhythm may have just reached the goal and cleared canJump; without
  // isGoal the bot would walk back to its start point.
  if (canJump || isGoal || !startPoint) return;
  const Vector3 here = transform()->position();
  const Vector3 to = startPoint->position();
  if (Vector3::Distance(here, to) > 0.5f) {
    Vector3 dir = (to - here).normalized();
    // A speed of 100 walks at about 6.7 units per second.
    transform()->SetPosition(here + dir * (unitMoveSpeed / 15 * engine::Time::deltaTime()));
    Vector3 flat(dir.x, 0, dir.z);
    if (flat != Vector3::zero) transform()->SetRotation(engine::Quaternion::LookRotation(flat));
  } else {
    if (BotAnimator) BotAnimator->SetFloat("speed", 0);
    canJump = true;
    // A random share of the speed gives the bot its own jump rhythm until the next reset.
    unitMoveSpeed *= engine::Random::Range(0.15f, 0.8f);
  }
}

void ManageBotGlass::JumpRhythm() {
  // With baseRate 1, a speed of 80 waits 1.25 seconds between jumps and a speed of 15 about 6.7. A
  // speed of zero or less makes the wait practically endless.
  jumpRate = unitMoveSpeed > 0 ? baseRate / (unitMoveSpeed / 100) : 1e9f;
  delayJump += engine::Time::deltaTime();
  // The delay keeps counting during a flight, but a new jump must wait for the landing.
  if (delayJump <= jumpRate || jumping) return;
  if (BotAnimator) BotAnimator->SetTrigger("jump");
  // Call this once per jump: besides choosing a point it may set the goal state.
  const Vector3 target = NextLandingPoint();
  jump_ = StartRoutine(ThrowTo(this, target));
  delayJump = 0;
}

Vector3 ManageBotGlass::NextLandingPoint() {
  engine::GameObject* chosen = nullptr;
  if (nextGlass && Has(nextGlass->name, "Goal")) {
    // This ends the rhythm, yet the caller still launches one last jump to the point returned
    // here.
    canJump = false;
    isGoal = true;
    if (BotAnimator) BotAnimator->SetTrigger("goal");
    if (nextGlass->transform()->childCount() > 0) chosen = nextGlass->transform()->GetChild(0)->gameObject();
  } else if (ManageGlassObj* row = nextGlass ? nextGlass->GetComponent<ManageGlassObj>() : nullptr) {
    if (row->isPerfect) {
      // The test is true for 51 to 99, so 49 of the 100 equally likely values ask for one pane and
      // 51 for the other.
      chosen = row->GetGlass(engine::Random::RangeInclusive(0, 99) >= 51);
    } else {
      chosen = row->SafeGlass();
    }
  }
  // Without a known next row the bot jumps on the spot.
  if (!chosen) return transform()->position();
  Vector3 p = chosen->transform()->position();
  // The scatter multiplies the world coordinate, so an x of 2 lands between 1.6 and 2.3, while an
  // x of 0 does not move.
  p.x *= engine::Random::Range(0.8f, 1.15f);
  p.z *= engine::Random::Range(0.98f, 1.03f);
  return p;
}

void ManageBotGlass::Effect(const engine::Prefab& fx, Vector3 at, float seconds) {
  engine::GameObject* go = engine::Instantiate(fx);
  if (!go) return;
  go->transform()->SetPositionAndRotation(at, transform()->rotation());
  engine::Destroy(go, seconds);
}

void ManageBotGlass::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  const std::string& name = go->name;
  if (Has(name, "Glass")) {
    ManageGlassObj* row = RowOf(go);
    // The next target advances on contact, whether the pane holds or breaks; a fall later resets
    // it to the start platform.
    if (row) nextGlass = row->nextGround;
    auto* box = go->GetComponent<engine::BoxCollider>();
    if (box && !box->isTrigger()) lastSave = go->transform();
    // A trigger collider marks a pane that gives way. canFX lets one fall count once, until
    // ResetToStart sets it again.
    if (box && box->isTrigger() && canFX) {
      if (canSound) {
        Effect(fxFail, transform()->position(), 1.5f);
        if (objSound) objSound->PlaySound(0, -1);
        if (!Has(name, "triggerFall")) Effect(fxBrokenGlass, transform()->position(), 3.5f);
      }
      if (BotAnimator) BotAnimator->SetTrigger("fall");
      canFX = false;
      isDeath = true;
      BrenvikHandle::OnGlassBroke.Invoke(go->transform());
      if (row) row->OnBroke();
      // The pane is switched off last, after the listeners and the row have dealt with it.
      go->SetActive(false);
      StartRoutine(ReturnLater());
    }
  } else if (Has(name, "triggerFall") && canFX) {
    Effect(fxFail, transform()->position(), 1.5f);
    if (BotAnimator) BotAnimator->SetTrigger("fall");
    canFX = false;
    isDeath = true;
    StartRoutine(ReturnLater());
  }
}

void ManageBotGlass::OnCollisionEnter(const engine::Collision& c) {
  if (rigBody) rigBody->SetVelocity(Vector3::zero);
  engine::GameObject* go = c.gameObject;
  if (!go) return;
  const std::string& name = go->name;
  if (Has(name, "Glass")) {
    if (ManageGlassObj* row = RowOf(go)) {
      // From now on the row counts as tried, so NextLandingPoint sends bots to its safe pane.
      row->isPerfect = false;
      BrenvikHandle* hub = BrenvikHandle::Instance();
      if (row->isTrigger && hub && hub->canTurnOffLight) BrenvikHandle::OnTriggerLight.Invoke();
    }
    if (canSound && objSound) objSound->PlaySound(1, -1);
  } else if (Has(name, "sannha") || Has(name, "fallGround")) {
    if (BotAnimator) BotAnimator->SetTrigger("fallEnd");
    if (canSound && objSound) objSound->PlaySound(2, -1);
  }
}

engine::Routine ManageBotGlass::ReturnLater() {
  // The pause lasts between 3.85 and 8.75 seconds.
  co_await engine::Wait(engine::Random::Range(1.1f, 2.5f) * 3.5f);
  ResetToStart();
}

void ManageBotGlass::ResetToStart() {
  // The flight must stop before the move: clearing jumping alone would let the routine snap the
  // bot to its old target. A stopped routine cannot clear the flag either, and JumpRhythm would
  // then stay blocked.
  if (jump_.valid()) StopRoutine(jump_);
  jumping = false;
  isDeath = false;
  canFX = true;
  nextGlass = StartPlatform();
  // Sends Update back to the walking phase; isGameStart is left alone, so a running game continues
  // at once.
  canJump = false;
  if (BotAnimator) {
    BotAnimator->Play("Idle");
    BotAnimator->SetFloat("speed", 5);
  }
  unitMoveSpeed = originSpeed;
  transform()->SetPosition(startPost);
  if (rigBody) rigBody->SetVelocity(Vector3::zero);
}

void ManageBotGlass::Jump() {
  if (BotAnimator) {
    BotAnimator->SetTrigger("jump");
    BotAnimator->SetFloat("speed", 0);
  }
  // Uses vectorJump as CalculateVectorJump last left it, so run that first after changing
  // jumpForce.
  if (rigBody) rigBody->AddForceAtPosition((transform()->forward() + vectorJump) * ForceMulti, transform()->position());
}

void ManageBotGlass::CalculateVectorJump() { vectorJump = Vector3(0, 1, 0) * jumpForce; }

void ManageBotGlass::OnPlayerRivive() { ResetToStart(); }

}  // namespace Brenvik3
