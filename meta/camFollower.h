#pragma once
// The home camera rig: it eases between the home view and the skin view and, while it moves,
// tells the home form what to show and how the player's figure moves.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class camFollower : public engine::Behaviour {
 public:
  static engine::Ref<camFollower> Instance;

  engine::Ref<engine::Camera> _camera;  // a child of the rig
  float angle_1 = 0;                    // pitch of the home view, degrees
  engine::Vector3 localPosition_1;
  float angle_2 = 0;                    // pitch of the skin view
  engine::Vector3 localPosition_2;
  float rate21_9 = 0;
  engine::Ref<engine::Transform> thisTrans;
  int state = 1;  // 1 = to the home view, 2 = to the skin view, 0 = at rest

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // How much further out the camera stands on a screen of this size: 1 up to 16.1 : 9.
  static float TallScreenFactor(int width, int height);

 private:
  // The rig's angles as plain numbers: read back from a rotation, a pitch past 90 degrees
  // would come back folded.
  engine::Vector3 euler_;
  bool eulerKnown_ = false;
};
