#pragma once
// One snow-drop play: the snowball tuning scaled by the difficulty level, the start on the
// first tap, the countdown, the spawners and the ramp, the endings, and the revive onto the
// largest intact stretch of floor with slower snowballs.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class SoundObject;

namespace sut_dat {

class Sut_Dat_Brick;
class Sut_Dat_MyPlayer;
class Sut_Dat_PlayerController;
class Tutorial1;

// A tile found for the revive's placement.
struct Brick {
  engine::Ref<engine::GameObject> brick;
  int sl_ketnoi = 0;
  engine::Ref<Sut_Dat_Brick> script;
};

// One connected intact area.
struct MangBrick {
  std::vector<engine::Ref<engine::GameObject>> brick;
  int slLienKet = 0;
};

class Sut_Dat_GameController : public engine::Behaviour {
 public:
  static inline engine::Ref<Sut_Dat_GameController> instance;

  bool isPlay = false;
  int SeasonIncrease = 0;
  float interval = 0;
  float max_interval = 0;
  float interval_SpawnPl = 0;
  float maxInterval_SpawnPl = 0;
  float interval_Increase = 0;
  engine::Routine coroutineTimer;
  engine::Ref<Sut_Dat_MyPlayer> myPlayer;
  engine::Ref<Sut_Dat_PlayerController> Player;
  int _playTime = 0;
  bool oneTime = false;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  engine::Routine SpawnObjectDestroy_New;
  engine::Routine SpawnToPlayer;
  engine::Routine IncreaseObjDestroy;
  float timeMove = 0;
  float max_timeMove = 0;
  engine::Ref<SoundObject> Audio_TenSecCountDown;
  engine::Ref<Tutorial1> tut1;
  float temp_interval = 0, temp_intervalSpawnToPl = 0, temp_timeMove = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void LevelIncrease();
  void START();
  void StartTheGame();
  void StartAllCoroutine();
  void StopCoroutineSpawn();
  void Lose();
  void Win();
  void TurnOffSound();
  void ShowPopup_EndGame(bool isWin);
  void ShowPopup_Revive(std::function<void()> c);
  engine::Routine ie_Die();
  void Revive();
  void ManipulateSnowballPros(float v);
  void increaseSizeMap(int percent);

  engine::Routine I_SpawnObjectDestroy_New();
  engine::Routine I_SpawnToPlayer();
  engine::Routine I_IncreaseObjectDestroy(float interval);
  void SpawnSnowBall();
  void SpawnSnowBallToPlayer();
  void SpawnSnowBallToPlayer8Dir();
  void IncreaseObjectDestroy();

  // The difficulty index from the root; 0 without one.
  static int Level();

 private:
  engine::Routine MakeCountdown(int seconds);
  void Launch(engine::Vector3 at, bool vibrate);
};

}  // namespace sut_dat
