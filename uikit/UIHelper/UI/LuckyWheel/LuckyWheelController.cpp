/*
 * Turns a prize wheel to a sector the caller has chosen and bends an arrow as pegs pass it. OnSpin
 * picks an angle inside the sector and starts the tween; meanwhile Update reads the wheel's angle
 * each frame and poses the arrow from it.
 */
#include "uikit/UIHelper/UI/LuckyWheel/LuckyWheelController.h"

#include "engine/math/Quaternion.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/UIHelper/Utils/CommonUtils.h"

namespace UIHelper::UI::LuckyWheel {

using Animation::AnimationUIExtension;
using Animation::PresetCurves;
using engine::Quaternion;
using engine::Vector3;

void LuckyWheelController::OnEnable() {
  if (Wheel) Wheel->SetLocalEulerAngles(Vector3(0, 0, static_cast<float>(Utils::CommonUtils::Random(0, 360))));
}

float LuckyWheelController::WheelAngle() const { return Wheel ? Wheel->localEulerAngles().z : 0; }

// Gives the peg now touching the arrow, or -1. Peg k touches from 45k up to but not including 45k
// + 16: an angle of 100 gives 2 (90 to 106), while 110 gives -1.
int LuckyWheelController::GetPoint() const {
  float a = WheelAngle();
  for (int k = 0; k < 8; ++k) {
    float start = static_cast<float>(ANGLE_PER_ITEM * k);
    if (a >= start && a < start + DISTANCE_ARROW_IMPACT) return k;
  }
  return -1;
}

int LuckyWheelController::GetIndexReward() const { return static_cast<int>(WheelAngle()) / ANGLE_PER_ITEM; }

int LuckyWheelController::GetRandomAngleReward(int indexReward) {
  return Utils::CommonUtils::Random(ANGLE_PER_ITEM * indexReward + 1, ANGLE_PER_ITEM * indexReward + 45);
}

void LuckyWheelController::Update() {
  if (!Arrow) return;
  int k = GetPoint();
  if (k >= 0) {
    float a = WheelAngle();
    // The bend falls from 65 degrees at the sector's start to 0 at 16 degrees past it: for k = 2,
    // angle 90 gives 65 and 98 gives 32.5. A spin lowers the angle, so the bend grows until the
    // peg slips by.
    float angle = 65 * (1 - (a - ANGLE_PER_ITEM * k) / DISTANCE_ARROW_IMPACT);
    Arrow->SetLocalRotation(Quaternion::Euler(0, 0, angle));
  } else {
    Arrow->SetLocalRotation(Quaternion::LerpUnclamped(Arrow->rotation(), Quaternion::identity, 0.25f));
  }
}

void LuckyWheelController::OnSpin(int indexReward, std::function<void(int)> onComplete) {
  if (!Wheel) return;
  // 2160 is six whole turns, so the resting angle is unchanged: a pick of 100 becomes -2060, which
  // is 100 again.
  float target = static_cast<float>(GetRandomAngleReward(indexReward) - 2160);
  engine::Ref<LuckyWheelController> self(this);
  auto spin = AnimationUIExtension::DORotate(Wheel.get(), rotateCurve, 10, Vector3(0, 0, target), 0);
  spin->onComplete([self, indexReward, onComplete] {
    if (!self) return;
    // A wheel gone by now reads 0, which is not above start for an index of 0 or more, so the
    // result is told without a nudge.
    float a = self->WheelAngle();
    float start = static_cast<float>(ANGLE_PER_ITEM * indexReward);
    if (a > start && a < start + DISTANCE_ARROW_IMPACT) {
      // Stopped with a peg under the arrow: nudge it on past the peg.
      auto nudge = AnimationUIExtension::DORotate(self->Wheel.get(), PresetCurves::InOutEase, 2,
                                                  Vector3(0, 0, start + DISTANCE_ARROW_IMPACT), 0);
      nudge->onComplete([indexReward, onComplete] {
        if (onComplete) onComplete(indexReward);
      });
    } else if (onComplete) {
      onComplete(indexReward);
    }
  });
}

}  // namespace UIHelper::UI::LuckyWheel
