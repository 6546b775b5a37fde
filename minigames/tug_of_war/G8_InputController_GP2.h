#pragma once
// The timing bar: a handle runs to and fro, and a tap while it crosses the green middle pulls
// for the team; any other tap pulls for the rivals.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class SoundObject;

namespace tug_of_war {

class G8_GameManager;
class G8_MatchManager;

class G8_InputController_GP2 : public engine::Behaviour {
 public:
  static engine::Ref<G8_InputController_GP2> Ins;

  engine::Ref<SoundObject> soundController;
  bool InSafeZone = false;
  engine::Ref<engine::ui::RectTransform> greenSafeZone;
  engine::Ref<engine::ui::RectTransform> yellowSafeZone;
  engine::Ref<engine::ui::RectTransform> boostZone;
  float greenZoneLimit = 0;
  float yellowZoneLimit = 0;
  float boostZoneLimit = 0;
  float handleSpeed = 2;
  engine::Ref<engine::ui::Slider> statusSlider;
  engine::Ref<engine::ui::RectTransform> handle;
  engine::Ref<engine::Animator> handleAnim;
  float handlePos = 0;
  bool reachMax = false;
  bool canMoveHandle = true;
  bool notTap = true;
  engine::Ref<G8_GameManager> gameManager;
  engine::Ref<G8_MatchManager> matchManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void SetSafeZone(float greenWidth, float yellowWidth, float boostWidth, float speed);
  void ImageSizing();
  void ImageResizing();
  void ResetMoveHandle();
  void ResetPullDistance();

 private:
  void Tap();
};

}  // namespace tug_of_war
