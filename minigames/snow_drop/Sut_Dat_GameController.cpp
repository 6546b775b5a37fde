/*
 * Drives the play through the isPlay and oneTime flags, the tunable intervals and four routines.
 * START sets the timer and launches two spawners, the countdown and the ramp, and the spawned
 * balls go through Launch, which draws them from the pool. Update turns the player's death into
 * Lose, while the countdown's end picks Win or Lose. Lose offers a revive, and Revive eases the
 * tuning and starts the same routines again.
 */
#include "minigames/snow_drop/Sut_Dat_GameController.h"

#include "core/helpers/Vibration.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "minigames/snow_drop/Sut_Dat_BotManager.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"
#include "minigames/snow_drop/Sut_Dat_SmoothCameraFollow.h"
#include "minigames/snow_drop/Sut_Dat_SnowBall.h"
#include "minigames/snow_drop/Sut_Dat_Timer.h"
#include "minigames/snow_drop/Tutorial1.h"
#include "minigames/snow_drop/sut_dat_tamsa.h"

namespace sut_dat {

int Sut_Dat_GameController::Level() { return GameManager::ins ? GameManager::ins->levelMinigame : 0; }

void Sut_Dat_GameController::Awake() {
  instance = this;
  LevelIncrease();
  // Taken after the level scaling, so the limits used by ManipulateSnowballPros are this level's
  // starting values, not the raw ones.
  temp_interval = interval;
  temp_intervalSpawnToPl = interval_SpawnPl;
  temp_timeMove = timeMove;
  SpawnObjectDestroy_New = I_SpawnObjectDestroy_New();
  SpawnToPlayer = I_SpawnToPlayer();
  IncreaseObjDestroy = I_IncreaseObjectDestroy(interval_Increase);
  coroutineTimer = MakeCountdown(30);
}

void Sut_Dat_GameController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

// Levels 0 and 1 lengthen timeMove by 25 and 15 percent, level 2 changes nothing, level 3 applies
// SeasonIncrease once and higher levels twice. With S at 10 and level 4, an interval of 4 drops by
// 0.8 to 3.2, while a timeMove of 2 drops at half that rate, to 1.8. The lower limits of the
// intervals shrink along with them.
void Sut_Dat_GameController::LevelIncrease() {
  const int L = Level();
  const float S = static_cast<float>(SeasonIncrease);
  if (L == 0) timeMove = timeMove + timeMove * 25 / 100;
  if (L == 1) timeMove = timeMove + timeMove * 15 / 100;
  const float m = (L == 3 || L == 4) ? static_cast<float>(L - 2) : (L >= 5 ? 2.0f : 0.0f);
  for (float* x : {&interval, &max_interval, &interval_SpawnPl, &maxInterval_SpawnPl}) *x = *x - (*x * S) * m / 100;
  timeMove = timeMove + (m * (timeMove * S) / 100) * -0.5f;
}

void Sut_Dat_GameController::Update() {
  // The oneTime latch makes a death call Lose once, although isDie may stay set for many frames.
  if (!isPlay || oneTime || !myPlayer || !myPlayer->isDie) return;
  // A death after the win (a ball still falling) ends nothing.
  if (myPlayer->isWin) return;
  Lose();
  oneTime = true;
}

engine::Routine Sut_Dat_GameController::MakeCountdown(int seconds) {
  Sut_Dat_Timer* timer = Sut_Dat_Timer::instance.get();
  if (!timer) return {};
  // The callbacks hold a Ref instead of a bare pointer, so they do nothing once the controller is
  // gone.
  engine::Ref<Sut_Dat_GameController> self(this);
  return timer->I_TimerCountDown(
      seconds, timer->txtTimer, true,
      [self] {
        if (!self) return;
        if (self->myPlayer && self->myPlayer->isDie) {
          self->Lose();
        } else {
          self->Win();
          self->StopAllRoutines();
        }
      },
      1,
      [self] {
        if (self) self->StopCoroutineSpawn();
      },
      nullptr);
}

void Sut_Dat_GameController::START() {
  if (Sut_Dat_Timer* timer = Sut_Dat_Timer::instance.get()) {
    timer->Show();
    // Must come before StartTheGame, which builds the countdown from playTime. Revive leaves
    // playTime alone, so the play goes on with the time left.
    timer->playTime = _playTime;
  }
  isPlay = true;
  if (tut1 && tut1->obj_All) tut1->obj_All->SetActive(false);
  StartTheGame();
}

void Sut_Dat_GameController::StartTheGame() {
  StartAllCoroutine();
  if (myPlayer) myPlayer->isCanControl = true;
  if (Sut_Dat_BotManager* bots = Sut_Dat_BotManager::instance.get()) bots->BotMove();
}

void Sut_Dat_GameController::StartAllCoroutine() {
  Sut_Dat_Timer* timer = Sut_Dat_Timer::instance.get();
  // Made anew on each start, because the number of seconds is fixed when the routine is created.
  coroutineTimer = MakeCountdown(timer ? timer->playTime : _playTime);
  StartRoutine(SpawnObjectDestroy_New);
  StartRoutine(SpawnToPlayer);
  StartRoutine(coroutineTimer);
  StartRoutine(IncreaseObjDestroy);
}

// Ends only the two spawners; the countdown and the ramp keep running. The kinematic body holds
// the player still against physics.
void Sut_Dat_GameController::StopCoroutineSpawn() {
  StopRoutine(SpawnObjectDestroy_New);
  StopRoutine(SpawnToPlayer);
  if (myPlayer && myPlayer->rigid) myPlayer->rigid->SetIsKinematic(true);
}

void Sut_Dat_GameController::TurnOffSound() {
  if (myPlayer && myPlayer->audio_Run) myPlayer->audio_Run->Pause();
  if (Audio_TenSecCountDown) Audio_TenSecCountDown->Pause();
}

void Sut_Dat_GameController::Lose() {
  TurnOffSound();
  StopRoutine(SpawnObjectDestroy_New);
  StopRoutine(SpawnToPlayer);
  // Stopping the countdown keeps it from reaching Win while the revive popup waits for an answer.
  StopRoutine(coroutineTimer);
  StopRoutine(IncreaseObjDestroy);
  StartRoutine(ie_Die());
}

engine::Routine Sut_Dat_GameController::ie_Die() {
  co_await engine::Wait(1);
  engine::Ref<Sut_Dat_GameController> self(this);
  ShowPopup_Revive([self] {
    if (self) self->Revive();
  });
}

void Sut_Dat_GameController::Win() {
  TurnOffSound();
  StopRoutine(SpawnObjectDestroy_New);
  StopRoutine(SpawnToPlayer);
  StopRoutine(coroutineTimer);
  StopRoutine(IncreaseObjDestroy);
  if (myPlayer) {
    myPlayer->isWin = true;
    myPlayer->isCanControl = false;
    myPlayer->Play("Dance_Win");
    if (myPlayer->rigid) myPlayer->rigid->SetIsKinematic(true);
  }
  if (Sut_Dat_BotManager* bots = Sut_Dat_BotManager::instance.get()) bots->Bot_Dance();
  ShowPopup_EndGame(true);
}

void Sut_Dat_GameController::ShowPopup_EndGame(bool isWin) {
  if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(isWin, false);
}

void Sut_Dat_GameController::ShowPopup_Revive(std::function<void()> c) {
  if (SceneManager::ins) SceneManager::ins->ShowPopup_Revive(std::move(c), nullptr);
}

void Sut_Dat_GameController::Revive() {
  // With no intact tile left there is nowhere to stand: the play is lost.
  if (engine::GameObject::FindGameObjectsWithTag("Wall").empty()) {
    if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(false, true);
    return;
  }
  if (Player && Player->SMF) Player->SMF->SetEnabled(true);
  if (Player) {
    Player->BringPlayerToLive();
    Player->backToLastCheckPoint(false);
  }
  // Minus 50 lengthens the intervals and timeMove by half, up to their starting values, which
  // gives the player an easier restart.
  ManipulateSnowballPros(-50);
  isPlay = true;
  // Lets Update report the next death.
  oneTime = false;
  if (myPlayer) myPlayer->Play("Idle_InGame");
  Sut_Dat_Timer* timer = Sut_Dat_Timer::instance.get();
  // The clip is lined up with the time left: with 7 seconds to go it starts 3 seconds in. With
  // more than 10 left it is not started here.
  if (timer && timer->playTime <= 10 && Audio_TenSecCountDown) {
    Audio_TenSecCountDown->PlaySound(0, -1);
    // The engine sets a position on the voice that plays, so the play comes first.
    if (auto* source = Audio_TenSecCountDown->GetComponent<engine::AudioSource>())
      source->SetTime(static_cast<float>(10 - timer->playTime));
  }
  StartAllCoroutine();
}

void Sut_Dat_GameController::ManipulateSnowballPros(float v) {
  interval = interval - interval * v / 100;
  if (interval > temp_interval) interval = temp_interval;
  timeMove = timeMove - timeMove * v / 100;
  if (timeMove > temp_timeMove) timeMove = temp_timeMove;
  interval_SpawnPl = interval_SpawnPl - interval_SpawnPl * v / 100;
  if (interval_SpawnPl > temp_intervalSpawnToPl) interval_SpawnPl = temp_intervalSpawnToPl;
}

// Moves each edge away from zero: 10 percent turns -10 into -11 and 10 into 11, and an edge at 0
// stays. Sut_Dat_InitMap copies the edges in its Start, so a later call widens the spawn area but
// not the floor.
void Sut_Dat_GameController::increaseSizeMap(int percent) {
  const float p = static_cast<float>(percent);
  minX += minX * p / 100;
  maxX += maxX * p / 100;
  minZ += minZ * p / 100;
  maxZ += maxZ * p / 100;
}

engine::Routine Sut_Dat_GameController::I_SpawnObjectDestroy_New() {
  while (true) {
    SpawnSnowBall();
    co_await engine::Wait(0.5);
    SpawnSnowBall();
    // The interval is read afresh on each pass, so the ramp and the revive take effect without a
    // restart. A full cycle drops two balls and lasts interval plus 0.5 seconds.
    co_await engine::Wait(interval);
  }
}

engine::Routine Sut_Dat_GameController::I_SpawnToPlayer() {
  co_await engine::Wait(0.5);
  while (true) {
    SpawnSnowBallToPlayer();
    co_await engine::Wait(0.5);
    SpawnSnowBallToPlayer8Dir();
    // The waits inside the loop add up to interval_SpawnPl: at 3 they are 0.5, 2 and 0.5. This
    // holds for values of 1 or more.
    co_await engine::Wait(interval_SpawnPl - 1);
    co_await engine::Wait(0.5);
  }
}

engine::Routine Sut_Dat_GameController::I_IncreaseObjectDestroy(float p) {
  while (true) {
    co_await engine::Wait(p);
    IncreaseObjectDestroy();
  }
}

// The limits are nested: once timeMove is at its limit nothing shrinks, and once interval is,
// interval_SpawnPl stops too. Each test comes before the 10 percent cut, so a value can end just
// under its limit: 2.1 with a limit of 2 becomes 1.89.
void Sut_Dat_GameController::IncreaseObjectDestroy() {
  if (!(timeMove > max_timeMove)) return;
  timeMove = timeMove * 90 / 100;
  if (!(interval > max_interval)) return;
  interval = interval * 90 / 100;
  if (interval_SpawnPl > maxInterval_SpawnPl) interval_SpawnPl = interval_SpawnPl * 90 / 100;
}

void Sut_Dat_GameController::Launch(engine::Vector3 at, bool vibrate) {
  Sut_Dat_ObjectPooler* pooler = Sut_Dat_ObjectPooler::instance.get();
  if (!pooler) return;
  engine::GameObject* go = pooler->SpawnFromPool("ObjectDestroy", at, engine::Quaternion::identity);
  if (!go) return;
  auto* ball = go->GetComponent<Sut_Dat_SnowBall>();
  if (!ball) return;
  // The spawners pass a height of 23, which puts the landing point at 0.1, just above zero.
  const engine::Vector3 landing = at - engine::Vector3(0, 22.9f, 0);
  ball->OnActive(landing, [landing, vibrate] {
    if (vibrate) Vibration::Vibrate(15, 50);
    // Looked up again, as the pooler may be gone when the callback runs.
    Sut_Dat_ObjectPooler* p = Sut_Dat_ObjectPooler::instance.get();
    engine::GameObject* head = p ? p->SpawnFromPool("Tamsa", landing, engine::Quaternion::identity) : nullptr;
    if (auto* tamsa = head ? head->GetComponent<sut_dat_tamsa>() : nullptr) tamsa->OnActive();
  });
}

void Sut_Dat_GameController::SpawnSnowBall() {
  const float x = engine::Random::Range(minX, maxX);
  const float z = engine::Random::Range(minZ, maxZ);
  Launch(engine::Vector3(x, 23, z), false);
}

void Sut_Dat_GameController::SpawnSnowBallToPlayer() {
  if (!myPlayer) return;
  engine::Transform* t = myPlayer->transform();
  const engine::Vector3 p = t->position();
  // Aims 3 units ahead of where the player faces, so running straight on leads into the ball.
  Launch(engine::Vector3(p.x, 23, p.z) + t->forward() * 3, true);
}

void Sut_Dat_GameController::SpawnSnowBallToPlayer8Dir() {
  if (!myPlayer) return;
  const engine::Vector3 p = myPlayer->transform()->position();
  // Scaled by 3, each axis is offset by -3 to 3.3, a square around the player.
  const float a = engine::Random::Range(-1.0f, 1.1f);
  const float b = engine::Random::Range(-1.0f, 1.1f);
  Launch(engine::Vector3(p.x, 23, p.z) + engine::Vector3(a, 0, b) * 3, true);
}

}  // namespace sut_dat
