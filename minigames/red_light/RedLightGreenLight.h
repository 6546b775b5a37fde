#pragma once
// One red-light race: set up from the difficulty level, started by the first tap, a
// 30-second countdown on the game-play form, the caught racers shot one by one, the player
// moved by touch and the bots by their timers on every physics step, finishers detected, and
// everyone still on the field shot at time-out.
#include <vector>

#include "core/hub/IRedLightGreenLight.h"
#include "engine/core/Routine.h"

namespace red_light {

class Doll;
class MyPlayer;
class PlayerBase;

class RedLightGreenLight : public IRedLightGreenLight {
 public:
  int zMin = -90;
  int zMax = 60;
  float timeDelayKill = 0;
  std::vector<int> listPlayerInRedZone;
  std::vector<int> listPlayer_WillBeKill;
  std::vector<engine::Ref<Doll>> lstDoll;
  engine::Ref<Doll> doll;
  engine::Ref<MyPlayer> myPlayer;
  engine::Ref<engine::Transform> tran_Finish;
  std::vector<engine::Ref<PlayerBase>> listAllPlayer;
  std::vector<engine::Ref<engine::Transform>> listPositionDummy;
  std::vector<engine::Ref<engine::Transform>> listDummy;
  engine::Ref<engine::GameObject> obj_ListWeeds;
  engine::Ref<engine::GameObject> obj_EffectRedLight;
  engine::Ref<engine::GameObject> obj_EffectDie;

  // The race of the current scene, through the hub's game-play form.
  static RedLightGreenLight* Current();

  void Awake() override;
  void FixedUpdate() override;

  void StartGame();
  engine::Routine Countdown();
  engine::Routine KillAllPlayer_TimeOut();
  void Control_MyPlayer();

  void PauseSounds() override;
  void ResumeSounds() override;
  void RebornPlayer() override;
  int DollTurn() const override;

  // Folds a facing so that the player never runs backwards.
  static float FoldYaw(float y);
  bool InRedZone(int id) const;
  bool WillBeKill(int id) const;
};

}  // namespace red_light
