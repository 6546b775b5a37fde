#pragma once
// The main follow camera: trails the player by its start offset (choice mode keeps it on the
// start's x), glides its field of view down at a choice-mode start, and sounds the alarm of
// the last ten seconds.
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "minigames/glass_bridge/Singleton.h"

namespace Brenvik3 {

class ManageCamGlass : public Singleton<ManageCamGlass> {
 public:
  engine::Vector3 cameraOffset;
  engine::Ref<engine::Transform> player;
  float followSpeed = 3;
  float yOffSet = 10;
  engine::Vector3 thatPos;
  float _x = 0;
  float maxLimitStartNewPlayMode = 75;
  float minLimitStartNewPlayMode = 60;
  float lerpCamSpeed = 12;
  engine::Vector3 newPos;

  void Start() override;
  void LateUpdate() override;

  void LerpCamNewPlaymode();
  void ActiveCamNewPlaymode() { LerpCamNewPlaymode(); }
  void On10SecLeftPlayAudio();
  void DisableAudio10SecLeft();
  void OnPlayerReviveComplete();
  void OnPlayerGoal();

 private:
  engine::Routine Glide();
  bool choice_ = false;
};

}  // namespace Brenvik3
