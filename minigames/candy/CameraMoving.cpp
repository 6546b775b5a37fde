/*
 * Polls its state once a frame: the first Update queues the whole flight, a later one sees
 * ChooseBox::boxChecked and sends the camera over the chosen box, and another switches the play's
 * objects on after Ready. Each stage has a flag that is set or cleared as it runs, so it happens
 * once. Ready is reached by name through Invoke, which is why Awake registers it.
 */
#include "minigames/candy/CameraMoving.h"

#include "engine/tween/Tweens.h"
#include "minigames/candy/ChooseBox.h"

namespace candy {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void CameraMoving::Awake() {
  Ins = this;
  Method("Ready", [this] { Ready(); });
}

void CameraMoving::OnDestroy() {
  // A newer camera may already have registered itself, and its reference must survive this one's
  // end.
  if (Ins.get() == this) Ins = nullptr;
}

void CameraMoving::Start() {
  startGamePos0 = {-1.5f, 2.8f, -71.17f};
  startGameRot0 = {45, 0, 0};
  startGamePos1 = {-1.7f, 2.8f, -11.1f};
  startGameRot1 = {45, 0, 0};
  startGamePos2 = {1.5f, 5.26f, -7.56f};
  startGameRot2 = {45, 0, 0};
  startGamePos = {1.5f, 12, -1};
  startGameRot = {90, 0, 0};
  Box1Pos = {0, 3.2f, 0};
  Box2Pos = {3, 3.2f, 0};
  Box3Pos = {0, 3.2f, -2.5f};
  Box4Pos = {3, 3.2f, -2.5f};
  Box1Rot = Box2Rot = Box3Rot = Box4Rot = {90, 0, 0};
  movingStartDuration = 1;
  movingEndDuration = 1;
}

void CameraMoving::Update() {
  engine::Transform* cam = transform();
  if (!moveCamStartGame) {
    moveCamStartGame = true;
    // With a duration of 1 the legs last 0.25, 2, 0.5 and 0.75 seconds, 3.5 in all.
    const float d = movingStartDuration;
    flight_ = engine::Tweens::CreateSequence();
    flight_->Append(engine::Tweens::Move(cam, startGamePos0, d - 0.75f));
    flight_->Append(engine::Tweens::Move(cam, startGamePos1, d + 1));
    flight_->Append(engine::Tweens::Move(cam, startGamePos2, d - 0.5f));
    flight_->AppendCallback([self = engine::Ref<CameraMoving>(this)] {
      if (self) Show(self->chooseBoxInstruction, true);
    });
    flight_->Append(engine::Tweens::Move(cam, startGamePos, d - 0.25f));
    flight_->Join(engine::Tweens::Rotate(cam, startGameRot, d - 0.25f));
    flight_->AppendCallback([self = engine::Ref<CameraMoving>(this)] {
      if (self) self->flightDone_ = true;
    });
  }
  if (ChooseBox::boxChecked && !moveCam) {
    moveCam = true;
    // A box tapped during the flight ends it, so the camera always comes to rest over the box.
    const bool cut = !flightDone_;
    if (flight_) flight_->Kill();
    const engine::Vector3 poses[4] = {Box1Pos, Box2Pos, Box3Pos, Box4Pos};
    const int chosen = ChooseBox::Chosen();
    if (chosen > 0) engine::Tweens::Move(cam, poses[chosen - 1], movingStartDuration);
    // The killed flight may not have finished its last leg, the only one that turns the camera
    // from 45 to 90 degrees.
    if (cut) engine::Tweens::Rotate(cam, startGameRot, movingStartDuration);
    // One second matches the move's own duration of 1; lengthening movingStartDuration alone would
    // start the play before the camera arrives.
    Invoke("Ready", 1);
    Show(chooseBoxInstruction, false);
    for (auto& go : boxCo) Show(go, false);
  }
  if (isReady) {
    isReady = false;
    Show(time, true);
    Show(instruction, true);
    Show(tachkeoController, true);
    Show(countdown, true);
  }
}

void CameraMoving::Ready() { isReady = true; }

void CameraMoving::MoveCameraEnd() { engine::Tweens::Move(transform(), startGamePos, 0.5f); }

void CameraMoving::RotateCam() { Show(chooseBoxInstruction, true); }

}  // namespace candy
