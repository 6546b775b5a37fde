#pragma once
// A bot: wanders between random points of the floor, turns away from broken tiles ahead,
// dies when a snowball hits it or it drops through a hole, and dances at the win.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class SoundObject;

namespace sut_dat {

class Sut_Dat_GameController;

class Sut_Dat_BotBehaviour : public engine::Behaviour {
 public:
  float speed = 0;
  bool isMove = false;
  engine::Vector3 randomPos;
  engine::Ref<engine::Animator> animator;
  bool isDead = false;
  bool onetime = false;
  bool isWin = false;
  bool isHitBySnowBall = false;
  engine::Ref<SoundObject> Audio_Run, Audio_Fall, Audio_HitBySnowBall;
  engine::Ref<Sut_Dat_GameController> controller;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void MoveToRandomPos(engine::Vector3 target);
  engine::Routine I_Fall();
  void Dance();
  // A new target in the floor's rectangle at the bot's own height.
  void DrawTarget();
};

}  // namespace sut_dat
