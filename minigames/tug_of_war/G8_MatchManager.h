#pragma once
// The rope's place along the world z axis (the object's own z), the timed pull steps of both
// teams, the fall counters and the two endings.
#include <vector>

#include "engine/core/Component.h"

namespace tug_of_war {

class G8_GameManager;
class G8_Guillotine;
class G8_PlayerController;

class G8_MatchManager : public engine::Behaviour {
 public:
  static engine::Ref<G8_MatchManager> Ins;

  // Plain values, read and written by the input, the falls and the steps.
  int MyTeamFall = 0;
  int EnemyTeamFall = 0;
  int MaxFaller = 0;
  bool IsPulled = false;     // the rivals are asked to step
  bool Pulled = false;       // the player's team is asked to step
  bool CanPull = false;      // the team's last step has finished
  bool CanBePulled = false;  // the rivals' last step has finished

  std::vector<engine::Ref<G8_PlayerController>> enemyAnims;
  std::vector<engine::Ref<G8_PlayerController>> teamAnims;
  engine::Ref<engine::GameObject> rope;
  engine::Ref<engine::GameObject> flag;
  engine::Ref<engine::GameObject> myTeam;
  engine::Ref<engine::GameObject> enemyTeam;
  engine::Ref<engine::Transform> myHangingRope;
  engine::Ref<engine::Transform> enemyHangingRope;
  engine::Ref<engine::GameObject> myPullRope;
  engine::Ref<engine::GameObject> enemyPullRope;
  float startDistZ = 17.5f;
  float winDistZ = 10;
  float loseDistZ = 25;
  engine::Ref<G8_GameManager> gameManager;
  engine::Ref<G8_Guillotine> guillotine;
  float pulledDistance = -1.25f;
  float isPulledDistance = 0.125f;
  float pullDuration = 0.5f;
  float isPulledDuration = 0.5f;
  float pullPowerOne = 0;
  float isPulledPowerOne = 0;
  float isPulledNoTap = 1.25f;
  float defaultPullValue = 0;
  float isPulledTmp = 0;
  float pulledRatio = 0.025f;
  float isPulledRatio = -0.025f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetNumberPlayer(int num);
  void StartMatch();
  void StartPull();
  void StartBeingPulled();
  void DanceWin();
  void Ultimate(bool canUlti);
  void EnemyAlwaysPull();
  engine::Routine IE_EnemyAlwaysPull();

 private:
  // Moves the root's z by `by` over `seconds`; steps that overlap add up.
  void Step(float by, float seconds, bool* doneFlag);
  void WonEnding();
  void LostEnding();
  void DropHangingRope(engine::Transform* hanging);
};

}  // namespace tug_of_war
