#pragma once
// The power bar: taps push it up, it drains on its own, and a green zone moves up and down it.
// The handle inside the zone asks for the team's pulls, outside it for the rivals'. Every tap
// leaves a ripple where the finger touched.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class SoundObject;

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace tug_of_war {

class G8_GameManager;
class G8_MatchManager;

class G8_InputController : public engine::Behaviour {
 public:
  static engine::Ref<G8_InputController> Ins;

  engine::Ref<SoundObject> soundController;
  engine::Ref<engine::ui::Slider> statusSlider;
  engine::Ref<engine::ui::Image> fill;
  engine::Ref<engine::ui::Image> fillBg;
  bool InSafeZone = false;
  engine::Color safe{0, 1, 0, 1};
  engine::Color unSafe{1, 0, 0, 1};
  engine::Ref<engine::ui::RectTransform> handle;
  float handlePos = 0;
  engine::Ref<engine::ui::RectTransform> topZone;
  engine::Ref<engine::ui::RectTransform> botZone;
  float minZoneDistance = 250;
  float maxZoneDistance = 400;
  float timeChangeZone = 3.25f;
  bool canChangeZone = false;
  float maxTop = 460;
  float mean = 75;
  float minTop = -310;
  float randTop = 0;
  float randBot = 0;
  float zoneDistance = 0;
  bool switchDistance = true;
  float currentTop = 0;
  float currentBot = 0;
  float threshold = 150;
  float normalizedTop = 0;
  float normalizedBot = 0;
  bool notTap = true;
  float increaseSpeed = 12;
  float decreaseSpeed = 40;
  bool moveForUlti = false;
  engine::Prefab rippleEffect;
  engine::Ref<engine::Transform> canvas_trans;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::ui::RectTransform> canvas_parent;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<G8_MatchManager> matchManager;
  engine::Ref<G8_GameManager> gameManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void NormalizedZone();
  engine::Routine IE_ChangeZone();
  void RandomZone(bool isSwitch);
  // The handle strictly between the zone's edges.
  bool Inside() const { return normalizedBot < handlePos && handlePos < normalizedTop; }

 private:
  void Tap();
};

}  // namespace tug_of_war
