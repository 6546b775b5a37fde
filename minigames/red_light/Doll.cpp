/*
 * Runs the light cycle as a coroutine: green light, head turn, watch, then a fresh coroutine for
 * the next round. Each half first draws its length and hands every living bot a matching run or
 * idle time. The race shares its kill list and delay with the watch, and isCheckAndKill tells the
 * vision cone when movement counts.
 */
#include "minigames/red_light/Doll.h"

#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace red_light {

namespace {

Form_GamePlay* Form() { return SceneManager::ins ? SceneManager::ins->form_GamePlay.get() : nullptr; }

void Show(engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

int Doll::DieCount() {
  DataManager* data = DataManager::ins;
  if (!data) return 0;
  GameSave& save = data->gameSave;
  GameManager* root = GameManager::ins;
  if (!root || !root->isPlay_PopupChallenges) return save.dieCount_levelCur;
  // The challenge record of the game being played: the first whose key names it, else the first.
  const std::string key = ToString(root->formGamePlay);
  // Holds the record's id, which is then used as a position in the list, hence the range check
  // below.
  int index = 0;
  for (const MiniGame_Save& record : save.list_Minigames) {
    if (record.keyID == key) {
      index = record.id;
      break;
    }
  }
  if (index < 0 || index >= static_cast<int>(save.list_Minigames.size())) return 0;
  return save.list_Minigames[static_cast<std::size_t>(index)].dieCount_levelCur;
}

void Doll::StartGame() { StartRoutine(RotateHead()); }

engine::Routine Doll::RotateHead() {
  RedLightGreenLight* race = RedLightGreenLight::Current();
  Form_GamePlay* form = Form();
  // The only way out of the cycle: it is tested once per round, so a round already under way plays
  // to its end.
  if (!form || !form->isStartGame || form->timeCountdown < 0) co_return;
  state = Doll_State::TurnOff;
  if (isFirstTime) {
    timeTurnOff = 3.8f;
    isFirstTime = false;
  } else {
    // With no deaths the green light goes 3.8, 3.45, 3.1, 2.75, 2.4 and then stays at 2.3 s. Each
    // recorded death gives back 0.005 s a round, so 70 deaths cancel the shortening.
    timeTurnOff = engine::Mathf::Clamp(timeTurnOff - 0.35f + static_cast<float>(DieCount()) * 0.005f, 2.3f, 4.0f);
    if (audioTurnAround) audioTurnAround->PlaySound(0, -1);
    if (twn_Head) twn_Head->PlayBackward();
  }
  SetTimeRun_AIPlayers();
  if (race) Show(race->obj_EffectRedLight, false);
  Show(obj_ImgRedLight, false);
  Show(obj_ImgGreenLight, true);
  Show(obj_EffectEye, false);
  co_await engine::Wait(0.2f);

  // The second argument rises as the green light shrinks: 4.55 / 4.0 is about 1.14 in the first
  // round, 4.55 / 2.5 is 1.82 at the shortest.
  if (audioSing) audioSing->PlaySound(0, 4.55f / (timeTurnOff + 0.2f));
  co_await engine::Wait(timeTurnOff);

  state = Doll_State::TurnOn;
  timeTurnOn = engine::Random::Range(2.6f, 3.3f);
  SetTimeIdle_AIPlayers();
  if (twn_Head) twn_Head->PlayForward();
  if (audioTurnAround) audioTurnAround->PlaySound(0, -1);
  co_await engine::Wait(0.5f);

  race = RedLightGreenLight::Current();
  if (race) {
    race->timeDelayKill = 0.3f;
    // Racers queued in an earlier watch are dropped before the cone may queue new ones.
    race->listPlayer_WillBeKill.clear();
  }
  isCheckAndKill = true;
  if (audioSing) audioSing->PlaySound(1, -1);
  Show(obj_ImgRedLight, true);
  Show(obj_ImgGreenLight, false);
  Show(obj_EffectEye, true);
  if (race) Show(race->obj_EffectRedLight, true);
  co_await engine::Wait(timeTurnOn);

  isCheckAndKill = false;
  StartRoutine(RotateHead());
  turn += 1;
}

void Doll::SetTimeRun_AIPlayers() {
  RedLightGreenLight* race = RedLightGreenLight::Current();
  if (!race) return;
  for (std::size_t i = 1; i < race->listAllPlayer.size(); ++i) {
    PlayerBase* p = race->listAllPlayer[i].get();
    if (!p || p->isDead() || !p->AIPlayer) continue;
    // Draws from -15 to -1 stay as they are, while 0 and 1 become 15 and 16, so few bots overrun
    // the green light. At 3.8 s, -15 gives 3.43 s and 16 gives 4.61 s.
    const int r = engine::Random::RangeInclusive(-15, 1);
    const int percent = r < 0 ? r : r + 15;
    randomTimeRun_AI = percent;
    p->AIPlayer->timeRun_AI = timeTurnOff * (1.0f + static_cast<float>(percent) / 100.0f) + 0.2f;
  }
}

void Doll::SetTimeIdle_AIPlayers() {
  RedLightGreenLight* race = RedLightGreenLight::Current();
  if (!race) return;
  for (std::size_t i = 1; i < race->listAllPlayer.size(); ++i) {
    PlayerBase* p = race->listAllPlayer[i].get();
    if (!p || p->isDead() || !p->AIPlayer) continue;
    // The watch ends timeTurnOn + 0.5 s from now, so at least 2 percent extra keeps bots idle past
    // it: 3.0 s gives 3.56 to 4.55 s.
    const int percent = engine::Random::RangeInclusive(2, 35);
    randomTimeIdle_AI = percent;
    p->AIPlayer->timeIdle_AI = timeTurnOn * (1.0f + static_cast<float>(percent) / 100.0f) + 0.5f;
  }
}

}  // namespace red_light
