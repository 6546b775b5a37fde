#pragma once
// The camera's intro flight over the table, the move over the chosen box, the switch-on of the
// play once there, and the way back to the overview for the ending.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace candy {

class CameraMoving : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> boxCo;
  engine::Ref<engine::GameObject> chooseBoxInstruction;
  engine::Ref<engine::GameObject> time;
  engine::Ref<engine::GameObject> startBtn;
  engine::Ref<engine::GameObject> instruction;
  engine::Ref<engine::GameObject> tachkeoController;
  engine::Ref<engine::GameObject> countdown;
  static inline engine::Ref<CameraMoving> Ins;
  engine::Vector3 startGamePos, startGameRot;
  engine::Vector3 startGamePos1, startGameRot1;
  engine::Vector3 startGamePos2, startGameRot2;
  engine::Vector3 startGamePos0, startGameRot0;
  engine::Vector3 Box1Pos, Box1Rot, Box2Pos, Box2Rot, Box3Pos, Box3Rot, Box4Pos, Box4Rot;
  float movingEndDuration = 1;
  float movingStartDuration = 1;
  bool moveCamStartGame = false;
  bool moveCam = false;
  bool isReady = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MoveCameraEnd();
  void RotateCam();

 private:
  void Ready();
  engine::SequencePtr flight_;
  bool flightDone_ = false;
};

}  // namespace candy
