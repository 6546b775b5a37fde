#pragma once
// The giant doll at the far end: sings with her back turned (green light), turns and watches
// (red light); each green light is shorter than the one before.
#include "core/root/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenComponent.h"

class SoundObject;

namespace red_light {

// The doll's light: green while she looks away, red while she watches.
enum class Doll_State { None = 0, TurnOff = 1, TurnOn = 2 };

class Doll : public engine::Behaviour {
 public:
  engine::Ref<engine::TweenRotation> twn_Head;
  engine::Ref<engine::GameObject> obj_EffectEye;
  engine::Ref<engine::GameObject> obj_ImgRedLight;
  engine::Ref<engine::GameObject> obj_ImgGreenLight;
  engine::Ref<SoundObject> audioSing;
  engine::Ref<SoundObject> audioTurnAround;
  Doll_State state = Doll_State::None;
  bool isCheckAndKill = false;
  float timeTurnOff = 4;
  float timeTurnOn = 4;
  int turn = 0;
  bool isFirstTime = true;
  int randomTimeRun_AI = 0;
  int randomTimeIdle_AI = 0;

  void StartGame();
  engine::Routine RotateHead();
  void SetTimeRun_AIPlayers();
  void SetTimeIdle_AIPlayers();

  // The deaths recorded on the level being played.
  static int DieCount();
};

}  // namespace red_light
