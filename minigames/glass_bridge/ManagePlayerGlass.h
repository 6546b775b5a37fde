#pragma once
// The player's body on the bridge, for both play modes: choice jumps to the pane picked, or
// joystick walking and force jumps; breaking panes, falling, the goal, the revive back at the
// start, the idle alert, the paid hint, and the monsters sent after a player who gives up.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "minigames/glass_bridge/Singleton.h"

class SoundObject;

namespace engine {
class Animator;
class Camera;
class CharacterController;
class Collider;
class Rigidbody;
class AudioSource;
struct Collision;
namespace ui {
class Image;
}
}  // namespace engine

namespace Brenvik3 {

class Joystick;
class Dudur_Grumbo_manager;

class ManagePlayerGlass : public Singleton<ManagePlayerGlass> {
 public:
  engine::Ref<engine::Transform> tran_Rotate;
  engine::Ref<engine::GameObject> nextGlass;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rig;
  float forceUp = 320;
  engine::Ref<Joystick> joyControl;
  float moveSpeed = 4;
  float ratioForceMove = 0.7f;
  float ratioForceUp = 1;
  engine::Vector2 directJump;
  engine::Prefab fxFail, fxHeadShot, fxRevive, fxBrokeGlass, fxWater;
  bool canFX = true;
  bool isGameStart = false;
  bool isOnGround = false;
  engine::Vector3 revivePost;
  engine::Vector3 startPost;
  float cdTime = 0;
  float limitTimeStay = 6;
  engine::Ref<engine::Transform> headShot;
  engine::Ref<engine::GameObject> tmpLog;
  float originGlobalcd = 0;
  engine::Ref<engine::ui::Image> imgstayTime;
  engine::Vector3 moveDirection;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::AudioSource> playerAudio;
  bool canJump = true;
  bool isGoal = false;
  int curNumOfGround = 0;
  bool canCallRevive = true;
  bool isTestUnit = false;
  bool canJumpTest = true;
  bool canFxHint = true;
  engine::Ref<engine::GameObject> buttonJump;
  std::vector<engine::Ref<Dudur_Grumbo_manager>> listGrumbo;
  engine::Ref<SoundObject> audioMove;
  bool isNewControl = false;
  float detectGround = 0.3f;
  bool canSoundOnGlass = true;
  engine::Vector2 StartTouchPos{0.5f, 0.5f};
  engine::Vector2 CurrentTouchPos, TouchVector, StartTouchPosVp, CurrentTouchPosVp;
  bool IsTouching = false;
  engine::Ref<engine::ui::Image> imgProgressJump;
  float dis = 0;
  engine::Vector3 camForwardPrj, camRightPrj;
  float minForceDistance = 0.03f;
  engine::Vector2 p1UI, p2UI;
  engine::Vector2 touchDir;
  engine::Vector3 PotentialForceDirection;
  float jumpStartVelocityY = 6;
  float jumpDuration = 0.6f;
  bool jumping = false;
  // The body's own sounds: 0 breaking or falling, 3 a pane landing, 4 a choice jump, 9 the floor.
  engine::Ref<SoundObject> sound;

  // Scheme 2 on the stick: pushing it this far out is the swipe that jumps.
  static constexpr float kSwipePush = 0.92f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void OnClickSelectGlass(int num);
  void JumpToNextGlass(int num);
  void Jump();
  void PlayerUseHint();
  void ActiveHint();
  void Revive();
  void Fail();
  void OnStartGame();
  void OnGameOver();
  void OnPlayerGotGoal();
  void SetPlayerWon();
  void ResetIdleAlert();
  void SwitchControl();
  void ChangeControl();
  void GotShot();
  void FootL() {}
  void FootR() {}
  engine::Routine ActiveFall();
  void calculateForceFromUI(engine::Vector2 start, engine::Vector2 current, float minD);
  engine::Vector3 DirectControl(engine::Vector2 start, engine::Vector2 current, float minD);

  // The choice jump toward a point: a height thrown up under gravity, a straight blend along
  // the ground; ends exactly on the point facing +z.
  engine::Routine JumpToDirect(engine::Vector3 target);

  // The play is decided: the goal reached or the clock run out.
  bool isDecided() const { return isGoal || decided_; }
  // The player gave up the revive: the monsters come for it.
  bool hasGivenUp() const { return gaveUp_; }

 private:
  void FallNotice();
  void TouchUpdate();
  bool Deflected() const;
  engine::Vector2 Stick() const;
  engine::Routine HuntAfter(float seconds);
  void Effect(const engine::Prefab& fx, engine::Vector3 at, engine::Quaternion rot, float seconds);
  void RaiseGoal();
  bool decided_ = false;
  bool gaveUp_ = false;
  bool swipeArmed_ = true;
  bool touchInProgress_ = false;
  engine::Routine jumpRoutine_;
};

}  // namespace Brenvik3
