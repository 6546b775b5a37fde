/*
 * Moves the player's body and turns its contacts into game events. Update probes for ground and
 * runs the idle clock in both play modes, then handles walking and force jumps unless the hub is
 * in choice mode, where OnClickSelectGlass starts a timed jump instead. A solid pane reports
 * through OnCollisionEnter, which picks the next row; a breaking pane is a trigger and reports
 * through OnTriggerEnter, which starts the fall. canFX is down from a fall until Revive, and
 * isDecided blocks jumps, falls and revives once the goal or the game over has come.
 */
#include "minigames/glass_bridge/ManagePlayerGlass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/root/Services.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/BrenvikSetting.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/GenGlass.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/ManageUIGlass.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

using engine::Vector2;
using engine::Vector3;

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

engine::GameObject* StartPlatform() {
  GenGlass* gen = GenGlass::Instance();
  return gen && gen->groundStart ? gen->groundStart->gameObject() : nullptr;
}

// A pane finds its row through its direct parent, so panes must stay immediate children of the
// object that holds ManageGlassObj. Other objects give null.
ManageGlassObj* RowOf(engine::GameObject* pane) {
  if (!pane || !pane->transform()->parent()) return nullptr;
  return pane->transform()->parent()->gameObject()->GetComponent<ManageGlassObj>();
}

}  // namespace

void ManagePlayerGlass::Start() {
  canCallRevive = canJumpTest = canJump = canFX = canFxHint = true;
  nextGlass = StartPlatform();
  tran_Rotate = transform();
  // The place where the body stands now becomes the revive point, so it has to be in position
  // before Start runs.
  startPost = revivePost = transform()->position();
  animator = GetComponentInChildren<engine::Animator>();
  rig = GetComponent<engine::Rigidbody>();
  controller = GetComponent<engine::CharacterController>();
  playerAudio = GetComponentInChildren<engine::AudioSource>();
  if (!joyControl) joyControl = Brenvik3::FindObjectOfTypeInScene<Joystick>();
  fxFail = engine::Resources::Load("fxSoul");
  fxHeadShot = engine::Resources::Load("BloodSplatWide");
  fxRevive = engine::Resources::Load("MagicBuffGreen");
  fxBrokeGlass = engine::Resources::Load("BrokenGlass");
  fxWater = engine::Resources::Load("Fx_Water");
  isGameStart = false;
  BrenvikHandle::OnBrenvikStart.AddListener(this, [this] { OnStartGame(); });
  // RaiseGoal only sends the event; the level count and isGoal change in OnPlayerGotGoal, which
  // depends on this subscription.
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnPlayerGotGoal(); });
  BrenvikHandle::OnGameOver.AddListener(this, [this] { OnGameOver(); });
  curNumOfGround = 0;
}

bool ManagePlayerGlass::Deflected() const {
  return joyControl && (joyControl->Horizontal() != 0 || joyControl->Vertical() != 0);
}

Vector2 ManagePlayerGlass::Stick() const { return joyControl ? joyControl->Direction() : Vector2(0, 0); }

void ManagePlayerGlass::Update() {
  const float dt = engine::Time::deltaTime();
  const Vector3 pos = transform()->position();
  const auto probe = engine::Physics::OverlapSphere(pos, detectGround, 1);
  // The image empties as the player lingers: with a limit of 6 and 1.5 s spent, it shows 4.5 / 6 =
  // 0.75. The check on the limit avoids a division by zero.
  if (imgstayTime && limitTimeStay > 0) imgstayTime->fillAmount = (limitTimeStay - cdTime) / limitTimeStay;
  if (isGameStart) {
    // Time counts as idle within 4 units of the last pane landed on or within 8 of the start.
    // Farther away the clock drops back to zero.
    if (Vector3::Distance(pos, revivePost) < 4 || Vector3::Distance(pos, startPost) < 8) {
      cdTime += dt;
      if (cdTime > limitTimeStay && canFxHint && !isGoal) {
        // Lowering the flag makes the alert fire once. A landing on a pane or ResetIdleAlert arms
        // it again.
        canFxHint = false;
        BrenvikHandle::OnOverLimitTimeStay.Invoke();
      }
    } else {
      cdTime = 0;
    }
  }
  // One collider in the sphere is not enough to count as ground; it takes at least two.
  if (probe.size() > 1) {
    isOnGround = true;
    canJumpTest = true;
  } else {
    isOnGround = false;
    // Leaving the ground arms the landing sound, so resting on a pane or touching it again without
    // a jump stays silent.
    canSoundOnGlass = true;
  }
  BrenvikHandle* hub = BrenvikHandle::Instance();
  // Choice mode stops here, after the ground probe, because OnClickSelectGlass still needs a fresh
  // isOnGround.
  if (hub && hub->isNewGamePlay) return;
  // A decided play, or a body down, moves no more.
  const bool acts = !isDecided() && canFX;

  if (!isTestUnit) {
    if (Deflected() && acts) {
      const Vector2 s = Stick();
      // Any deflection walks at the same pace, 4 * 0.8 = 3.2 units a second by default. In the air
      // the stick only turns the body. The step comes before the turn below, so it follows the
      // facing of the frame before.
      if (isOnGround) transform()->SetPosition(pos + transform()->forward() * (moveSpeed * dt * 0.8f));
      if (animator) animator->SetFloat("speed", 5);
      if (audioMove) audioMove->Enable();
      transform()->SetRotation(engine::Quaternion::LookRotation(Vector3(s.x, 0, s.y)));
    } else {
      if (animator) animator->SetFloat("speed", 0);
      if (audioMove) audioMove->Disable();
    }
  }

  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && acts) {
    if (isTestUnit) {
      if (animator) animator->SetTrigger("jump");
      const Vector3 up(0, 1, 0);
      const Vector3 f = Deflected() ? (transform()->forward() * ratioForceMove + up * ratioForceUp) * forceUp * 1.3f
                                    : up * ratioForceUp * forceUp * 1.3f;
      if (rig) rig->AddForce(f);
    } else {
      Jump();
    }
  }

  if (isTestUnit) {
    TouchUpdate();
    // TouchUpdate must run first, since the drag is measured between the two points it stores.
    if (IsTouching && canFX && !isGoal && !decided_) {
      // The returned direction points against the drag, which is why both the turn and the move
      // below use its negative.
      const Vector3 v = DirectControl(StartTouchPos, CurrentTouchPos, minForceDistance);
      if (v != Vector3::zero) {
        if (animator) animator->SetFloat("speed", moveSpeed);
        if (audioMove) audioMove->Enable();
        transform()->SetRotation(engine::Quaternion::LookRotation(-v));
        const Vector3 to = transform()->position() - v * (moveSpeed * dt * 1.15f);
        if (rig) rig->MovePosition(to);
        else transform()->SetPosition(to);
      }
    } else {
      if (animator) animator->SetFloat("speed", 0);
      if (audioMove) audioMove->Disable();
    }
  }

  if (isNewControl) {
    if (!Deflected()) {
      if (imgProgressJump) imgProgressJump->fillAmount = 0;
      // A centred stick arms the next swipe, so a new push can jump at once.
      swipeArmed_ = true;
    } else if (isTestUnit && dis > 0.3f && isOnGround && canJumpTest) {
      Jump();
      canJumpTest = false;
      StartTouchPos = CurrentTouchPos;
    } else if (!isTestUnit) {
      // Walking on the stick, the swipe is the stick pushed to its rim: without it this scheme,
      // which has no jump button, could never jump.
      const float push = Stick().magnitude();
      // The bar fills in step with the push: 0.46 against a rim of 0.92 shows half, and beyond the
      // rim it stays full.
      if (imgProgressJump) imgProgressJump->fillAmount = std::min(push / kSwipePush, 1.0f);
      // One jump a push: the stick comes back in before the next.
      if (push < kSwipePush) swipeArmed_ = true;
      else if (swipeArmed_ && isOnGround && canJumpTest) {
        Jump();
        canJumpTest = false;
        // The ground probe can raise canJumpTest again while the stick is still held out, so this
        // flag is what keeps a held push from jumping over and over.
        swipeArmed_ = false;
      }
    }
  }
}

void ManagePlayerGlass::TouchUpdate() {
  const int fingers = engine::Input::touchCount();
  if (fingers == 0) {
    IsTouching = false;
    touchInProgress_ = false;
    return;
  }
  const engine::Touch touch = engine::Input::GetTouch(0);
  const float w = static_cast<float>(std::max(engine::Screen::width(), 1));
  const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
  // The start point is taken once per touch and kept while the finger moves. A second finger
  // pauses the drag without moving that point; lifting all fingers ends it.
  if (fingers == 1 && !touchInProgress_) {
    StartTouchPos = touch.position;
    StartTouchPosVp = Vector2(touch.position.x / w, touch.position.y / h);
  }
  CurrentTouchPos = touch.position;
  CurrentTouchPosVp = Vector2(touch.position.x / w, touch.position.y / h);
  TouchVector = CurrentTouchPos - StartTouchPos;
  touchInProgress_ = true;
  IsTouching = fingers == 1;
}

Vector3 ManagePlayerGlass::DirectControl(Vector2 start, Vector2 current, float /*minD*/) {
  const Vector2 d = current - start;
  const int sw = std::max(engine::Screen::width(), 1);
  const int sh = std::max(engine::Screen::height(), 1);
  const float ratio = static_cast<float>(sh / sw);
  dis = Vector2(d.x / static_cast<float>(sw), d.y * ratio / static_cast<float>(sh)).magnitude();
  engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
  Vector3 fwd = cam ? cam->transform()->forward() : Vector3(0, 0, 1);
  // Dropping the height keeps a tilted camera from steering the body into the floor or the air.
  fwd.y = 0;
  // Both axes are negated, so an upward drag gives a vector toward the camera and the caller's
  // minus sign turns it away again.
  camForwardPrj = -fwd.normalized();
  camRightPrj = -(cam ? cam->transform()->right() : Vector3(1, 0, 0));
  if (dis > minForceDistance) {
    touchDir = d.normalized();
    return (camRightPrj * touchDir.x + camForwardPrj * touchDir.y).normalized();
  }
  return Vector3::zero;
}

void ManagePlayerGlass::calculateForceFromUI(Vector2 start, Vector2 current, float minD) {
  PotentialForceDirection = DirectControl(start, current, minD);
}

void ManagePlayerGlass::Jump() {
  if (!isOnGround || !canJump || isDecided() || !canFX) return;
  // Cleared at once instead of at the next probe, so a second call in the same frame adds no more
  // force.
  isOnGround = false;
  const Vector3 up(0, 1, 0);
  // By default a standing jump pushes 320 * 1.3 = 416 straight up. With the stick out, 0.7 * 416 =
  // 291.2 is added along the facing.
  const Vector3 f = Deflected() ? (transform()->forward() * ratioForceMove + up * ratioForceUp) * forceUp * 1.3f
                                : up * ratioForceUp * forceUp * 1.3f;
  if (rig) rig->AddForce(f);
  if (animator) animator->SetTrigger("jump");
}

void ManagePlayerGlass::OnClickSelectGlass(int num) {
  BrenvikHandle* hub = BrenvikHandle::Instance();
  ManageUIGlass* ui = ManageUIGlass::Instance();
  // Taps count only while the round may start, the clock runs and the body stands unhurt on the
  // ground.
  if (!hub || !hub->canStartGame || !ui || !ui->canGlobalCD || !canFX || !isOnGround) return;
  // One jump at a time: a tap while in the air is not queued.
  if (jumping || isDecided()) return;
  if (sound) sound->PlaySound(4, -1);
  JumpToNextGlass(num);
}

void ManagePlayerGlass::JumpToNextGlass(int num) {
  if (animator) animator->SetTrigger("jump");
  if (!nextGlass) return;
  engine::GameObject* target = nullptr;
  // The last stop has no pair of panes, so both choices lead to its first child.
  if (Has(nextGlass->name, "Goal")) {
    if (nextGlass->transform()->childCount() > 0) target = nextGlass->transform()->GetChild(0)->gameObject();
  } else if (auto* row = nextGlass->GetComponent<ManageGlassObj>()) {
    // Choice 1 takes glass1 and any other number glass2. nextGlass is left alone here; it moves on
    // when the body lands on a pane.
    target = row->GetGlass(num == 1);
  }
  if (!target) return;
  jumpRoutine_ = StartRoutine(JumpToDirect(target->transform()->position()));
}

engine::Routine ManagePlayerGlass::JumpToDirect(Vector3 target) {
  jumping = true;
  const Vector3 start = transform()->position();
  float vy = jumpStartVelocityY;
  float height = start.y;
  float time = 0;
  Vector3 flat(target.x - start.x, 0, target.z - start.z);
  // A target straight above or below gives no heading, and a zero vector cannot be turned into a
  // rotation.
  if (flat != Vector3::zero) transform()->SetRotation(engine::Quaternion::LookRotation(flat));
  for (bool first = true;; first = false) {
    // The first pass places the body at its start without spending time; the later ones add the
    // frame's time.
    if (!first) {
      const float dt = engine::Time::deltaTime();
      height += vy * dt;
      vy += engine::Physics::gravity().y * dt;
      time += dt;
    }
    // Clearing jumping from outside also ends up here and puts the body on the target, so a caller
    // who wants it elsewhere has to stop the routine.
    if (!jumping) {
      transform()->SetPosition(target);
      transform()->SetRotation(engine::Quaternion::identity);
      if (rig) rig->SetVelocity(Vector3::zero);
      co_return;
    }
    // With a duration of 0.6, the body is halfway along the ground after 0.3 s. A duration of zero
    // gives 1 at once instead of a division by zero.
    float fraction = jumpDuration > 0 ? time / jumpDuration : 1;
    if (fraction > 1) {
      fraction = 1;
      // The end of the path is still shown for one frame; the next pass sets the exact landing
      // place.
      jumping = false;
    }
    const Vector3 flatAt = Vector3::Lerp(start, target, fraction);
    transform()->SetPosition(Vector3(flatAt.x, height, flatAt.z));
    // The throw is ours, not gravity's, until the landing.
    if (rig) rig->SetVelocity(Vector3::zero);
    co_await engine::NextFrame();
  }
}

void ManagePlayerGlass::Effect(const engine::Prefab& fx, Vector3 at, engine::Quaternion rot, float seconds) {
  engine::GameObject* go = engine::Instantiate(fx);
  if (!go) return;
  go->transform()->SetPositionAndRotation(at, rot);
  engine::Destroy(go, seconds);
}

void ManagePlayerGlass::FallNotice() {
  BrenvikHandle* hub = BrenvikHandle::Instance();
  // The hub's flag lets one notice through per fall: breaking a pane and then reaching the fall
  // trigger would otherwise report twice. Nothing in this class raises it again.
  if (!hub || !hub->canCallRevive || isDecided()) return;
  hub->canCallRevive = false;
  BrenvikHandle::OnPlayerFall.Invoke();
}

void ManagePlayerGlass::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  const std::string& tag = go->tag;
  const std::string& name = go->name;
  if (Has(tag, "goal")) {
    RaiseGoal();
    return;
  }
  if (Has(tag, "bot")) return;
  // Nothing breaks or falls for a decided play.
  if (isDecided()) return;
  // The first harmful contact runs this block and lowers canFX, so further panes touched on the
  // way down neither break nor play effects until a revive.
  if (canFX) {
    canJump = false;
    engine::Device::Vibrate(BrenvikSetting::floatHardVibrate);
    Effect(fxFail, transform()->position(), transform()->rotation(), 1.5f);
    if (!Has(name, "triggerFall"))
      Effect(fxBrokeGlass, transform()->position() - Vector3(0, 1.5f, 0), transform()->rotation(), 3.5f);
    if (animator) animator->SetTrigger("fall");
    if (sound) sound->PlaySound(0, -1);
    canFX = false;
    // Listeners get the pane before it is switched off below.
    BrenvikHandle::OnGlassBroke.Invoke(other->transform());
    if (Has(name, "Glass")) {
      if (ManageGlassObj* row = RowOf(go)) row->OnBroke();
      go->SetActive(false);
      FallNotice();
    }
  }
  if (Has(tag, "triggerFall")) {
    engine::Device::Vibrate(BrenvikSetting::floatHardVibrate);
    FallNotice();
    if (animator) animator->SetTrigger("fall");
    if (sound) sound->PlaySound(0, -1);
  }
}

void ManagePlayerGlass::OnCollisionEnter(const engine::Collision& c) {
  if (rig) {
    const Vector3 v = rig->velocity();
    // Caps the speed after an impact at 0.3 and keeps its direction: (0, -4, 3) has length 5 and
    // becomes (0, -0.24, 0.18).
    if (v.magnitude() > 0.3f) rig->SetVelocity(v.normalized() * 0.3f);
  }
  engine::GameObject* go = c.gameObject;
  if (!go) return;
  const std::string& name = go->name;
  if (Has(name, "Glass")) {
    ManageGlassObj* row = RowOf(go);
    // This is what moves the choice jump forward: the next tap aims at the row linked from the
    // pane just reached.
    if (row) nextGlass = row->nextGround;
    if (canSoundOnGlass) {
      if (sound) sound->PlaySound(3, -1);
      engine::Device::Vibrate(BrenvikSetting::floatSoftVibrate);
      canSoundOnGlass = false;
    }
    // Only the idle clock measures from this point; Revive goes back to startPost.
    revivePost = go->transform()->position();
    canFxHint = true;
    BrenvikHandle* hub = BrenvikHandle::Instance();
    if (row && row->isTrigger && hub && hub->canTurnOffLight) BrenvikHandle::OnTriggerLight.Invoke();
  } else if (Has(name, "sannha") || Has(name, "fallGround")) {
    if (animator) animator->SetTrigger("fallEnd");
    if (sound) sound->PlaySound(9, -1);
    if (engine::GameObject* fx = engine::Instantiate(fxWater)) {
      const Vector3 at = c.contactCount() > 0 ? c.GetContact(0).point : transform()->position();
      fx->transform()->SetPosition(at);
      engine::Destroy(fx, 1.5);
    }
  }
}

void ManagePlayerGlass::RaiseGoal() {
  // The goal counts once, and not after the clock ran out.
  if (isDecided()) return;
  BrenvikHandle* hub = BrenvikHandle::Instance();
  if (hub && (hub->isGoal || hub->isGameOver)) return;
  BrenvikHandle::OnGoal.Invoke();
}

void ManagePlayerGlass::OnPlayerGotGoal() {
  // A repeated goal event must not raise and save the level twice.
  if (isGoal) return;
  if (engine::GameObject* goalPos = engine::GameObject::FindWithTag("goalPos")) {
    // A goal reached from more than 5 units away, as SetPlayerWon allows, moves the body to the
    // goal; nearer, it stays where it is.
    if (Vector3::Distance(transform()->position(), goalPos->transform()->position()) > 5)
      transform()->SetPosition(goalPos->transform()->position());
  }
  UserData* data = UserData::Instance();
  data->currentLevel += 1;
  // A failed save is logged by the store; the play goes on.
  data->Save();
  if (animator) animator->SetTrigger("goal");
  isGoal = true;
  if (audioMove) audioMove->Disable();
}

void ManagePlayerGlass::SetPlayerWon() { RaiseGoal(); }

void ManagePlayerGlass::OnStartGame() { isGameStart = true; }

void ManagePlayerGlass::OnGameOver() {
  canFX = false;
  // Nothing in this class lowers this flag, so a lost play cannot be revived.
  decided_ = true;
  if (audioMove) audioMove->Disable();
}

void ManagePlayerGlass::Revive() {
  if (isDecided()) return;
  curNumOfGround = 0;
  nextGlass = StartPlatform();
  canJump = true;
  // A jump still under way would carry the body back to its old target on the next frame, so it is
  // stopped before the body is moved.
  if (jumpRoutine_.valid()) StopRoutine(jumpRoutine_);
  jumping = false;
  transform()->SetPosition(startPost);
  transform()->SetRotation(engine::Quaternion::identity);
  if (rig) rig->SetVelocity(Vector3::zero);
  Effect(fxRevive, startPost, engine::Quaternion::identity, 1.5f);
  // Raised after the move to the start, so the body is away from the broken pane when contacts can
  // hurt it again.
  canFX = true;
  gaveUp_ = false;
  if (animator) animator->Play("Idle");
  cdTime = 0;
  // Sent last, so listeners find the body in place and able to move.
  BrenvikHandle::OnPlayerReviveComplete.Invoke();
}

void ManagePlayerGlass::Fail() {
  // Set before the wait, so hasGivenUp is already true in the 0.2 s before the monsters are sent.
  gaveUp_ = true;
  StartRoutine(HuntAfter(0.2f));
}

engine::Routine ManagePlayerGlass::HuntAfter(float seconds) {
  co_await engine::Wait(seconds);
  for (auto& m : listGrumbo)
    if (m) m->HunterPlayer();
}

void ManagePlayerGlass::PlayerUseHint() {
  ManageUIGlass* ui = ManageUIGlass::Instance();
  // The clock goes back to the state it had: a clock that was not running stays stopped.
  const bool wasRunning = ui && ui->canGlobalCD;
  if (ui) ui->canGlobalCD = false;
  engine::Ref<ManagePlayerGlass> self(this);
  auto restore = [self, wasRunning] {
    // The HUD is looked up again because this may run much later, when the one found above could
    // be gone. If the play was decided meanwhile, the clock stays stopped.
    ManageUIGlass* hud = ManageUIGlass::Instance();
    if (hud && self) hud->canGlobalCD = wasRunning && !self->isDecided();
  };
  Services::ShowRewardedAd(
      "BrenvikHint",
      [self, restore] {
        // The body may have been destroyed while the ad was showing; then there is neither a hint
        // nor a clock to restore.
        if (!self) return;
        BrenvikHandle::OnHintAllGlass.Invoke();
        restore();
      },
      restore);
}

// Gives the hint without an ad and sets the clock running, whatever its state before.
void ManagePlayerGlass::ActiveHint() {
  BrenvikHandle::OnHintAllGlass.Invoke();
  if (ManageUIGlass* ui = ManageUIGlass::Instance()) ui->canGlobalCD = true;
}

void ManagePlayerGlass::ResetIdleAlert() {
  cdTime = 0;
  canFxHint = true;
}

void ManagePlayerGlass::SwitchControl() {
  isNewControl = !isNewControl;
  // The jump button shows only in the scheme that has no swipe.
  if (buttonJump) buttonJump->SetActive(!isNewControl);
}

void ManagePlayerGlass::ChangeControl() { isTestUnit = !isTestUnit; }

void ManagePlayerGlass::GotShot() {
  if (headShot) Effect(fxHeadShot, headShot->position(), headShot->rotation(), 1.5f);
  if (animator) animator->SetTrigger("gotShot");
  // Sent directly and not through FallNotice, so neither the hub's flag nor a decided play holds
  // it back.
  BrenvikHandle::OnPlayerFall.Invoke();
}

engine::Routine ManagePlayerGlass::ActiveFall() { co_await engine::Wait(1.5); }

}  // namespace Brenvik3
