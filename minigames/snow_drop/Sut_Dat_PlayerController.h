#pragma once
// The player's contacts (snowballs and the drop), the hold on the floor's rectangle, and the
// placement after a revive on the largest intact stretch of floor.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"

namespace sut_dat {

class Sut_Dat_Brick;
class Sut_Dat_MyPlayer;
class Sut_Dat_SmoothCameraFollow;

class Sut_Dat_PlayerController : public engine::Behaviour {
 public:
  static inline engine::Ref<Sut_Dat_PlayerController> instance;

  float spdMove = 0;
  engine::Ref<engine::GameObject> joystick;
  bool isControl = false;
  bool isFall = false;
  engine::Ref<Sut_Dat_MyPlayer> myPlayer;
  engine::Ref<Sut_Dat_SmoothCameraFollow> SMF;
  engine::Ref<engine::Animator> animator;
  std::vector<Brick> bricks;
  std::vector<engine::Ref<engine::GameObject>> objBrick;
  std::vector<MangBrick> mBricks;
  std::vector<engine::Ref<engine::GameObject>> temp_Bricks;
  int temp_sl = 0;
  std::vector<engine::Ref<engine::GameObject>> bricksBangNhau;
  engine::Ref<engine::Transform> checkPoint;
  std::vector<engine::Ref<Sut_Dat_Brick>> L_Script;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void Dead();
  void BringPlayerToLive();
  // False, and the player left where it is, when no intact tile is left.
  bool backToLastCheckPoint(bool isFall);
  void getTheList();
  void CalculateBricksConnect();
  MangBrick FindArrayBrickMostConnect() const;
  void SpawnPlayerRandomAObjectInList(const MangBrick& mangBrick);
};

}  // namespace sut_dat
