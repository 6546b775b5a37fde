#pragma once
// The match's camera: the opening flight, the watching pose, the turn before a win and the
// tours after the result, which end in the won popup.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace tug_of_war {

class G8_GameManager;
class G8_MatchManager;

class G8_CameraMovement : public engine::Behaviour {
 public:
  static engine::Ref<G8_CameraMovement> Ins;

  engine::Ref<engine::Transform> playerPointer;
  engine::Ref<engine::Behaviour> outlineEffect;
  engine::Vector3 startGamePos;
  engine::Vector3 startGameRot;
  engine::Vector3 startGamePos2;
  engine::Vector3 startGamePos1;
  engine::Vector3 startGameRot1;
  engine::Vector3 loseGamePos;
  engine::Vector3 loseGameRot;
  engine::Vector3 winGamePosStart;
  engine::Vector3 winGamePosEnd;
  engine::Vector3 winGameRot;
  engine::Vector3 watchTamsaPos;
  engine::Vector3 watchTamsaRot;
  float movingEndDuration = 1;
  float movingStartDuration = 4;
  bool moveStartGame = false;
  bool moveEndGame = false;
  engine::Ref<G8_GameManager> gameManager;
  engine::Ref<G8_MatchManager> matchManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void StartGameMoving();
  void WaitAndRotate();
  void LookAtCam();
  void PreWinMoving();
  void LoseGameMoving();
  void MoveToTamsa();
  void WinGameMoving();
  void PulledMove();
  void IsPulledMove();

 private:
  void SendMonsters(bool won);
  void MoveZ(float by);
};

}  // namespace tug_of_war
