/*
 * Drives a race from the lists that the scene builder fills. Awake prepares racers, props and
 * clock; StartGame raises the form flags that let FixedUpdate work and launches Countdown. An id
 * is a racer's index in listAllPlayer, and index 0 is the user, so the bot loops begin at 1.
 * Shooting takes two stages: the queue or the time-out sets isWillBeKill, and a control pass in
 * FixedUpdate answers it with Dead().
 */
#include "minigames/red_light/RedLightGreenLight.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/helpers/GameHelper.h"
#include "core/helpers/TouchRotateSingle.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "meta/PlayerSkinManager.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/MyPlayer.h"

namespace red_light {

namespace {

Form_GamePlay* Form() { return SceneManager::ins ? SceneManager::ins->form_GamePlay.get() : nullptr; }

// Leaves out whole minutes, which suits counts below 60 such as the 30 set in Awake; 9 gives
// 00:09.
std::string TimeText(int seconds) {
  const int t = seconds % 60;
  return (t < 10 ? "00:0" : "00:") + std::to_string(t);
}

}  // namespace

RedLightGreenLight* RedLightGreenLight::Current() {
  Form_GamePlay* form = Form();
  return form ? dynamic_cast<RedLightGreenLight*>(form->redLightGreenLight.get()) : nullptr;
}

bool RedLightGreenLight::InRedZone(int id) const {
  return std::find(listPlayerInRedZone.begin(), listPlayerInRedZone.end(), id) != listPlayerInRedZone.end();
}

bool RedLightGreenLight::WillBeKill(int id) const {
  return std::find(listPlayer_WillBeKill.begin(), listPlayer_WillBeKill.end(), id) != listPlayer_WillBeKill.end();
}

void RedLightGreenLight::Awake() {
  const int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  // Empty entries go first so that the modulo counts only real dolls: with three left, level 4
  // gives 4 % 3 = 1, the second doll.
  std::erase_if(lstDoll, [](const engine::Ref<Doll>& d) { return !d; });
  if (!lstDoll.empty()) {
    doll = lstDoll[static_cast<std::size_t>(level % static_cast<int>(lstDoll.size()))];
    doll->gameObject()->SetActive(true);
  }
  zMin = -90;
  zMax = 60;
  if (tran_Finish) {
    engine::Vector3 p = tran_Finish->localPosition();
    p.z = static_cast<float>(zMax);
    tran_Finish->SetLocalPosition(p);
  }
  if (Form_GamePlay* form = Form()) {
    form->timeCountdown = 30;
    if (form->txt_Time) form->txt_Time->text = "00:" + std::to_string(30);
  }
  listPlayerInRedZone.clear();
  listPlayer_WillBeKill.clear();
  for (std::size_t i = 0; i < listAllPlayer.size(); ++i) {
    PlayerBase* p = listAllPlayer[i].get();
    if (!p) continue;
    p->idChar = static_cast<int>(i);
    p->ani = Ani_State::Idle_InGame;
    p->ReloadAnimation();
    // Bots move up to 4 units forward, so a front rank built at z -109.2 gets no further than
    // -105.2, behind the start line at -105. Their idle timers differ, so they do not set off
    // together.
    if (i >= 1) {
      p->transform()->Translate(engine::Vector3(0, 0, engine::Random::Range(0.0f, 4.0f)), engine::Space::World);
      if (p->AIPlayer) p->AIPlayer->timeIdle_AI = engine::Random::Range(0.0f, 0.35f);
    }
    p->list_IDPose.resize(10);
    std::iota(p->list_IDPose.begin(), p->list_IDPose.end(), 1);
    GameHelper::Shuffle(p->list_IDPose);
    p->idPose = engine::Random::RangeInclusive(0, 9);
  }
  if (obj_ListWeeds) obj_ListWeeds->SetActive(level > 1);
  if (level > 0) {
    // Shuffling the spot indexes and taking them from the front gives no two dummies the same
    // spot.
    std::vector<int> spots(listPositionDummy.size());
    std::iota(spots.begin(), spots.end(), 0);
    GameHelper::Shuffle(spots);
    for (std::size_t k = 0; k < listDummy.size() && k < spots.size(); ++k) {
      engine::Transform* spot = listPositionDummy[static_cast<std::size_t>(spots[k])].get();
      if (!listDummy[k] || !spot) continue;
      listDummy[k]->SetParent(spot, false);
      listDummy[k]->SetLocalPosition(engine::Vector3::zero);
    }
  }
  if (SceneManager::ins) SceneManager::ins->BlockInput(0.5);
}

// Call once per race: each call launches its own Countdown chain on the same clock, so two would
// take off two seconds every second.
void RedLightGreenLight::StartGame() {
  Form_GamePlay* form = Form();
  if (form) {
    form->isStartGame = true;
    form->isEndGame = false;
  }
  if (myPlayer) myPlayer->isCanControl = true;
  if (doll) doll->StartGame();
  StartRoutine(Countdown());
}

// Each run handles one second and then starts the next. From 30 the clock shows 0 after 30 waits,
// and the 31st takes it to -1, which begins the time-out.
engine::Routine RedLightGreenLight::Countdown() {
  Form_GamePlay* form = Form();
  if (!form) co_return;
  if (form->timeCountdown < 0) {
    StartRoutine(KillAllPlayer_TimeOut());
    co_return;
  }
  if (form->txt_Time) form->txt_Time->text = TimeText(form->timeCountdown);
  if (form->timeCountdown == 10) {
    if (form->txt_Time) form->txt_Time->color = engine::Color(1, 0.2f, 0.2f, 1);
    if (form->soundLast10Serconds) form->soundLast10Serconds->PlaySound(0, -1);
  }
  co_await engine::Wait(1);
  // The scene may have changed during the wait, so the form is looked up again instead of reusing
  // the old pointer.
  form = Form();
  if (!form) co_return;
  form->timeCountdown -= 1;
  StartRoutine(Countdown());
}

// Walks from the last index down so that the user is shot last, with 0.1 s between marks. An
// undying user is passed over.
engine::Routine RedLightGreenLight::KillAllPlayer_TimeOut() {
  const bool undying = GameManager::ins && GameManager::ins->isUndying;
  for (int i = static_cast<int>(listAllPlayer.size()) - 1; i >= 0; --i) {
    PlayerBase* p = listAllPlayer[static_cast<std::size_t>(i)].get();
    if (!p || p->isDead() || p->localZ() >= static_cast<float>(zMax) || p->isWin) continue;
    if (i == 0 && undying) continue;
    // Nothing absorbs the last shot.
    if (p->obj_Dummy) {
      p->obj_Dummy->SetActive(false);
      p->obj_Dummy = nullptr;
    }
    p->isWillBeKill = true;
    co_await engine::Wait(0.1f);
  }
  co_await engine::Wait(0.5f);
  // FixedUpdate stops working once isEndGame is set, so the half second before it leaves time for
  // the last mark to become a Dead() call.
  if (Form_GamePlay* form = Form()) form->isEndGame = true;
}

void RedLightGreenLight::FixedUpdate() {
  SceneManager* hub = SceneManager::ins;
  Form_GamePlay* form = Form();
  if (!hub || hub->async || !form || !form->isStartGame || form->isEndGame) return;
  const float dt = engine::Time::deltaTime();

  for (std::size_t i = 0; i < listAllPlayer.size(); ++i) {
    PlayerBase* p = listAllPlayer[i].get();
    if (p && p->playerSkinManager)
      p->playerSkinManager->ReloadOutline(InRedZone(static_cast<int>(i)), WillBeKill(static_cast<int>(i)) ? 1 : 0);
  }

  // The delay only runs down while someone is queued. The first shot of a race is immediate, and
  // each later one waits about 0.15 s, even if the queue was empty in between.
  if (!listPlayer_WillBeKill.empty()) {
    if (timeDelayKill > 0) {
      timeDelayKill -= dt;
    } else {
      const int id = listPlayer_WillBeKill.front();
      listPlayer_WillBeKill.erase(listPlayer_WillBeKill.begin());
      if (id >= 0 && id < static_cast<int>(listAllPlayer.size())) {
        PlayerBase* p = listAllPlayer[static_cast<std::size_t>(id)].get();
        // The racer may have crossed the line while queued and is then spared; the entry is used
        // up all the same.
        if (p && p->localZ() < static_cast<float>(zMax) && !p->isWin) p->isWillBeKill = true;
      }
      timeDelayKill = 0.15f;
    }
  }

  Control_MyPlayer();
  if (myPlayer) myPlayer->ReloadAnimation();

  const bool green = doll && doll->state == Doll_State::TurnOff;
  for (std::size_t i = 1; i < listAllPlayer.size(); ++i) {
    PlayerBase* p = listAllPlayer[i].get();
    if (!p || p->isDead()) continue;
    // Tested before the win, so a marked bot dies even if it crosses the line in this step.
    if (p->isWillBeKill) {
      p->Dead();
      continue;
    }
    p->isWin = p->localZ() > static_cast<float>(zMax);
    if (p->isWin) {
      p->ani = Ani_State::Win;
      p->gameObject()->layer = PlayerBase::LayerCharacterNoPlay();
      continue;
    }
    AIPlayer* bot = p->AIPlayer.get();
    if (!bot) continue;
    bot->timeRun_AI -= dt;
    bot->timeIdle_AI -= dt;
    bool run;
    // On green a remaining idle time holds the bot back; otherwise a remaining run time keeps it
    // going. With run 0.4 and idle 0.2, a green bot stands for 0.2 s and then runs for 0.2 s,
    // while on red it runs at once and goes on after both have expired.
    if (green) run = bot->timeIdle_AI > 0 ? false : bot->timeRun_AI > 0;
    else run = bot->timeRun_AI > 0 ? true : !(bot->timeIdle_AI > 0);
    if (run) {
      bot->Move();
      bot->ani = Ani_State::Run;
    } else {
      bot->ani = Ani_State::Pose_InGame;
    }
  }
  // A separate pass, because the loop above skips dead and finished bots before its end.
  for (std::size_t i = 1; i < listAllPlayer.size(); ++i)
    if (PlayerBase* p = listAllPlayer[i].get()) p->ReloadAnimation();
}

// Takes degrees from 0 to 360 and returns a yaw within 80 degrees of forward. Backward facings are
// mirrored to the front on the same side: 120 becomes 60, 200 becomes 340, and 95 is held at 80.
float RedLightGreenLight::FoldYaw(float y) {
  if (y < 90) return engine::Mathf::Max(engine::Mathf::Min(y, 80.0f), 0.0f);
  if (y < 180) return 180 - engine::Mathf::Clamp(y, 100.0f, 180.0f);
  if (y < 270) return 540 - engine::Mathf::Clamp(y, 180.0f, 260.0f);
  return engine::Mathf::Clamp(y, 280.0f, 360.0f);
}

void RedLightGreenLight::Control_MyPlayer() {
  MyPlayer* me = myPlayer.get();
  if (!me) return;
  if (me->isDead() && !me->isRebornByAds) return;
  if (me->isWillBeKill) {
    me->Dead();
    return;
  }
  me->isWin = me->localZ() > static_cast<float>(zMax);
  if (me->isWin) {
    me->ani = Ani_State::Win;
    me->isCanControl = false;
    me->gameObject()->layer = PlayerBase::LayerCharacterNoPlay();
    // The place is one more than the living bots already home: three of them make the user fourth.
    int top = 1;
    for (std::size_t i = 1; i < listAllPlayer.size(); ++i) {
      PlayerBase* p = listAllPlayer[i].get();
      if (p && p->isWin && !p->isDead()) ++top;
    }
    if (Form_GamePlay* form = Form()) form->top = top;
    if (SceneManager::ins) SceneManager::ins->ShowPopup_EndGame(true, false);
    return;
  }
  me->isRebornByAds = false;
  if (!engine::Input::GetMouseButton(0) || !me->isCanControl) {
    me->ani = Ani_State::Pose_InGame;
    return;
  }
  me->ani = Ani_State::Run;
  engine::Transform* turn = me->tran_Rotate.get();
  // Despite its name, eulerRotation is used as a direction. Zero has no direction to look along,
  // so the last facing is kept.
  if (turn && TouchRotateSingle::eulerRotation != engine::Vector3::zero) {
    turn->SetRotation(engine::Quaternion::LookRotation(TouchRotateSingle::eulerRotation));
    engine::Vector3 e = turn->localEulerAngles();
    e.y = FoldYaw(e.y);
    turn->SetLocalEulerAngles(e);
    me->localEulerAnglesY = e.y;
  }
  const float dt = engine::Time::deltaTime();
  me->timeMove += dt;
  const engine::Vector3 direction = turn ? turn->forward() : me->transform()->forward();
  me->moveDirection = direction;
  // The factor climbs from 300 to 920 in about 1.2 s of timeMove (620 / 520). Because it is
  // multiplied by the step, speed depends on step length: at 0.02 s the top is 18.4 units per
  // second.
  if (me->rigid)
    me->rigid->SetVelocity(direction * dt * (engine::Mathf::Min(me->timeMove * 520.0f, 620.0f) + 300.0f));
}

void RedLightGreenLight::PauseSounds() {
  if (doll) {
    if (doll->audioSing) doll->audioSing->Pause();
    if (doll->audioTurnAround) doll->audioTurnAround->Pause();
  }
  for (auto& p : listAllPlayer)
    if (p && p->audio_Run) p->audio_Run->gameObject()->SetActive(false);
}

void RedLightGreenLight::ResumeSounds() {
  if (doll) {
    if (doll->audioSing) doll->audioSing->UnPause();
    if (doll->audioTurnAround) doll->audioTurnAround->UnPause();
  }
  for (auto& p : listAllPlayer)
    if (p && p->audio_Run) p->audio_Run->gameObject()->SetActive(true);
}

void RedLightGreenLight::RebornPlayer() {
  if (myPlayer) myPlayer->Reborn();
}

int RedLightGreenLight::DollTurn() const { return doll ? doll->turn : 0; }

}  // namespace red_light
