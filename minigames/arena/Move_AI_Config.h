#pragma once
// One enemy profile: how far it sees, how readily it chases, how long it chases and waits.

namespace arena {

struct Move_AI_Config {
  float Ranger = 8;
  float Speed = 3.5f;
  float Angle = 120;
  int rate_MoveToEnemy = 40;
  int rate_MoveToPlayer = 60;
  float time_MoveToEnemy_Min = 1;
  float time_MoveToEnemy_Max = 2;
  bool isDelayAttack = true;
  float time_DelayAttack_Min = 0.2f;
  float time_DelayAttack_Max = 0.6f;
  float time_MoveEnemy_Idle_Min = 0.5f;
  float time_MoveEnemy_Idle_Max = 1;
};

}  // namespace arena
