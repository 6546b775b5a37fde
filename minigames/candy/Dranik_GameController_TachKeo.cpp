/*
 * Start makes the candy in the chosen box, gathers its pieces by their colliders and resets the
 * static play state, some of which CountDownv2 also reads and writes. Each Update first looks for
 * a win by counting pieces still tagged vien, then handles a tap by the tag it hit, then shows the
 * damage and tests the miss limit. Reaching the limit sets isEnd, which stops further taps until
 * ReviveTachKeo clears it; refusing the revive runs EndGame's closing scene. Object tags therefore
 * carry the game's state, and changing one changes the outcome.
 */
#include "minigames/candy/Dranik_GameController_TachKeo.h"

#include <algorithm>
#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/candy/CameraMoving.h"
#include "minigames/candy/ChooseBox.h"
#include "minigames/candy/CountDownv2.h"
#include "minigames/candy/tackkeo_tamsa_head.h"

namespace candy {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Every object of the candy that carries a piece's collider.
void CollectPieces(engine::Transform* t, std::vector<engine::Ref<engine::GameObject>>& out) {
  // The crack lines have no collider, so they are left out.
  if (t->GetComponent<engine::MeshCollider>()) out.emplace_back(t->gameObject());
  for (int i = 0; i < t->childCount(); ++i) CollectPieces(t->GetChild(i), out);
}

}  // namespace

// The templates' pieces sit at (-120, -244, 0) from their root, so box 2 puts the candy at (3,
// 0.5, 0) on the table. Any number outside 1 to 4 gives a default vector.
engine::Vector3 Dranik_GameController_TachKeo::BoxPosition(int box) {
  switch (box) {
    case 1: return {120, 244.5f, 0};
    case 2: return {123, 244.5f, 0};
    case 3: return {120, 244.5f, -2.5f};
    case 4: return {123, 244.5f, -2.5f};
    default: return {};
  }
}

void Dranik_GameController_TachKeo::Awake() {
  Method("turnOffWarning", [this] { turnOffWarning(); });
  Method("win", [this] { win(); });
}

void Dranik_GameController_TachKeo::Start() {
  ran = engine::Random::RangeInclusive(0, kShapes - 1);
  const bool flags[4] = {ChooseBox::box1Check, ChooseBox::box2Check, ChooseBox::box3Check, ChooseBox::box4Check};
  for (int b = 0; b < 4; ++b) {
    if (!flags[b] || !candies[static_cast<std::size_t>(ran)]) continue;
    engine::GameObject* made = engine::Instantiate(candies[static_cast<std::size_t>(ran)]);
    if (!made) continue;
    made->transform()->SetPosition(BoxPosition(b + 1));
    made->transform()->SetRotation(engine::Quaternion());
    candy = made;
  }
  pieces_.clear();
  candyInSide = nullptr;
  if (candy) {
    // BuildCandy must keep making the shape first, as the first child is taken for it.
    if (candy->transform()->childCount() > 0) candyInSide = candy->transform()->GetChild(0)->gameObject();
    CollectPieces(candy->transform(), pieces_);
  } else {
    // Nothing to carve: no box was chosen (a set-up that placed its own candy).
    engine::Log::Warning("Candy: no box chosen, no candy placed");
  }
  shown_ = nullptr;
  ShowLook();
  isRevive = false;
  isWin = false;
  isEnd = false;
  canShowRev = true;
  missCount = 0;
  winAsked_ = false;
  outSide.clear();
  // Above level 0 the second miss ends the play; at level 0, or without a GameManager, the third
  // does.
  deadCount = GameManager::ins && GameManager::ins->levelMinigame > 0 ? 2 : 3;
  isPlayable = false;
}

int Dranik_GameController_TachKeo::CountTagged(std::string_view tag) const {
  return static_cast<int>(std::ranges::count_if(pieces_, [&](const auto& p) { return p && p->CompareTag(tag); }));
}

void Dranik_GameController_TachKeo::Break(engine::GameObject* piece) {
  // The new tag takes the piece out of the win count at once.
  piece->tag = "fallen";
  if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    // Snapped off: it hops up and away from the shape, tumbling, before it drops.
    engine::Vector3 away = piece->transform()->position() - (candyInSide ? candyInSide->transform()->position()
                                                                        : piece->transform()->position());
    // Flattened before it is normalised, so the sideways speed stays between 0.4 and 0.9 whatever
    // the difference in height.
    away.y = 0;
    away = away.normalized() * engine::Random::Range(0.4f, 0.9f);
    body->SetVelocity(engine::Vector3(away.x, engine::Random::Range(1.6f, 2.4f), away.z));
    body->SetAngularVelocity(engine::Vector3(engine::Random::Range(-9.0f, 9.0f), engine::Random::Range(-3.0f, 3.0f),
                                             engine::Random::Range(-9.0f, 9.0f)));
  }
  // Without its collider the loose piece no longer takes taps meant for what lies behind it.
  if (auto* c = piece->GetComponent<engine::MeshCollider>()) engine::Destroy(c);
}

void Dranik_GameController_TachKeo::ShowLook() {
  if (!candyInSide) return;
  auto* renderer = candyInSide->GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  const auto r = static_cast<std::size_t>(ran);
  MaterialPtr look = full[r];
  // With three misses allowed the looks run full, crack1, crack2; with two allowed, the second
  // miss keeps crack1.
  if (missCount == 1) look = crack1[r];
  else if (missCount >= 2 && deadCount == 3) look = crack2[r];
  else if (missCount >= 2) look = crack1[r];
  // Update calls this repeatedly, so the renderer is touched just when the look changes.
  if (!look || look.get() == shown_) return;
  renderer->SetSharedMaterial(look);
  shown_ = look.get();
}

void Dranik_GameController_TachKeo::Update() {
  // Win check, once: every rim piece is gone.
  if (!isWin && candy && CountTagged("vien") == 0) {
    isWin = true;
    Show(instruction, false);
    outSide.clear();
    for (auto& p : pieces_) {
      if (!p || !p->CompareTag("out")) continue;
      if (auto* body = p->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
      if (auto* c = p->GetComponent<engine::MeshCollider>()) engine::Destroy(c);
      outSide.push_back(p);
    }
    if (!winAsked_) {
      winAsked_ = true;
      Invoke("win", 1);
    }
  }
  // CountDownv2 starts counting 1.5 seconds into the play; until then taps and the miss limit are
  // passed over.
  if (isWin || isEnd || !CountDownv2::isCounting) return;

  if (engine::Input::GetMouseButtonDown(0) && isPlayable) {
    engine::Camera* cam = engine::Camera::main();
    engine::RaycastHit hit;
    if (cam && engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
      engine::Log::Info("Something Hit");
      engine::GameObject* go = hit.gameObject();
      lastHit = go;
      // Outer pieces break as well, but just the vien ones count towards the win.
      if (go && (go->CompareTag("vien") || go->CompareTag("out"))) {
        Break(go);
        if (crackSound) crackSound->PlaySound(1, -1);
      } else if (go && go->CompareTag("inSide")) {
        missCount += 1;
        if (crackSound) crackSound->PlaySound(2, -1);
        engine::Log::Info("miss " + std::to_string(missCount));
        Show(warning, true);
        Invoke("turnOffWarning", 0.5f);
        // This game always vibrates, whatever the setting.
        engine::Device::Vibrate(20);
      }
    }
  }

  ShowLook();
  if (missCount >= deadCount) {
    Show(instruction, false);
    // With 2 seconds or less left the loss is final and no revive is offered.
    if (CountDownv2::temp > 2 && canShowRev) {
      canShowRev = false;
      if (SceneManager::ins)
        SceneManager::ins->ShowPopup_Revive([self = engine::Ref<Dranik_GameController_TachKeo>(this)] {
          if (self) self->ReviveTachKeo();
        }, [self = engine::Ref<Dranik_GameController_TachKeo>(this)] {
          if (self) self->EndGame();
        });
    } else if (SceneManager::ins) {
      SceneManager::ins->ShowPopup_EndGame(false, false);
    }
    // Keeps the next frames from opening the popup again.
    isEnd = true;
  }
}

void Dranik_GameController_TachKeo::ReviveTachKeo() {
  engine::Log::Info("revive");
  Show(instruction, true);
  // The misses must be cleared along with isEnd, or the next Update would reach the limit again.
  // Pieces already broken stay broken.
  missCount = 0;
  isEnd = false;
  isRevive = true;
  ShowLook();
}

void Dranik_GameController_TachKeo::EndGame() { StartRoutine(EndScene()); }

// The attack clip lands at 0.45 seconds, so the half-second wait shows the blood just after the
// leap.
engine::Routine Dranik_GameController_TachKeo::EndScene() {
  if (CameraMoving::Ins) CameraMoving::Ins->MoveCameraEnd();
  if (animHead) animHead->ShowGrumbo();
  co_await engine::Wait(1.5f);
  if (animGrumbo) animGrumbo->Play(tackkeo_tamsa_head::kAttack);
  co_await engine::Wait(0.5f);
  Show(Blood, true);
  if (transPlayer) transPlayer->Play("Dead");
}

void Dranik_GameController_TachKeo::turnOffWarning() { Show(warning, false); }

void Dranik_GameController_TachKeo::win() {
  if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(true, false);
}

}  // namespace candy
