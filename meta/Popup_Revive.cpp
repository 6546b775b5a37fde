/*
 * Holds the game between a death and its outcome. The game hands over its two actions through
 * SetReborn; Show pauses the hub and counts the death, and CountTime moves the countdown. The play
 * then ends in Revive or, through LoseIt, in LoseEnding, and both close the popup, lift the pause
 * and wake the race's sounds. Ad callbacks may come late, so the ending methods first check
 * isEnding_ and isOpened.
 */
#include "meta/Popup_Revive.h"

#include <string>
#include <utility>

#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "core/sound/SoundObject.h"
#include "engine/core/Build.h"
#include "meta/Popup_EndGame.h"

namespace {

// Runs an action once, if set, and clears it first so that it cannot run again.
void RunOnce(std::function<void()>& action) {
  if (auto run = std::exchange(action, nullptr)) run();
}

}  // namespace

// Null in any other game, which makes the race-only steps drop out there.
Form_GamePlay* Popup_Revive::RaceForm() {
  SceneManager* hub = SceneManager::ins;
  Form_GamePlay* form = hub ? hub->form_GamePlay.get() : nullptr;
  if (!form || form->idForm != FormUI::RedLightGreenLight || !form->redLightGreenLight) return nullptr;
  return form;
}

void Popup_Revive::ResumeRace(bool reborn) {
  Form_GamePlay* form = RaceForm();
  if (!form) return;
  if (form->soundLast10Serconds) form->soundLast10Serconds->UnPause();
  form->redLightGreenLight->ResumeSounds();
  if (reborn) form->redLightGreenLight->RebornPlayer();
}

void Popup_Revive::SetReborn(std::function<void()> c, std::function<void()> fail) {
  _c = std::move(c);
  _fail = std::move(fail);
}

void Popup_Revive::Show() {
  PopupBase::Show();
  time = 3;
  isEnding_ = false;
  if (txt_Money) txt_Money->text = "200";
  if (txt_Time) txt_Time->text = "3";
  if (soundCountdown) soundCountdown->PlaySound(0, -1);
  if (twn_Countdown) twn_Countdown->Restart();
  if (SceneManager* hub = SceneManager::ins) hub->isPause = true;
  isWacthingVideoAds = false;

  // The death is counted on showing, so a revive does not take it back.
  if (GameManager* root = GameManager::ins) {
    if (root->isPlay_PopupChallenges) {
      if (MiniGame_Save* record = Popup_EndGame::ChallengeRecord()) record->dieCount_levelCur += 1;
    } else if (DataManager* data = DataManager::ins) {
      data->gameSave.dieCount_levelCur += 1;
    }
  }

  if (Form_GamePlay* form = RaceForm()) {
    if (form->soundLast10Serconds) form->soundLast10Serconds->Pause();
    form->redLightGreenLight->PauseSounds();
  }
}

// From 3, the first three loop ends show 2, 1 and 0, and the fourth reaches -1 and gives up. Zero
// thus stays on screen for a full loop.
void Popup_Revive::CountTime() {
  if (isWacthingVideoAds) return;
  const bool ready = Services::Ask(Services::Get().ads.isRewardedVideoAvailable) || engine::Build::isEditor();
  if (image_ButtonFree) image_ButtonFree->color = ready ? kReady : kNotReady;
  if (isEnding_ || !isOpened) return;
  time -= 1;
  if (time >= 0) {
    if (txt_Time) txt_Time->text = std::to_string(time);
    if (soundCountdown) soundCountdown->PlaySound(0, -1);
  } else if (time == -1) {
    LoseIt();
  }
}

void Popup_Revive::Btn_ReviveByAds() {
  shell::PlayClick();
  if (isEnding_ || !isOpened) return;
  // Set before the request, so no loop end can run the time out meanwhile. A failed video clears
  // it and the count goes on from where it stood.
  isWacthingVideoAds = true;
  engine::Ref<Popup_Revive> self(this);
  Services::ShowRewardedAd("Revive", [self] {
    if (self) self->Revive();
  }, [self] {
    if (self) self->isWacthingVideoAds = false;
  });
}

void Popup_Revive::Btn_LoseIt() {
  shell::PlayClick();
  LoseIt();
}

void Popup_Revive::LoseIt() {
  // Once: a second press, or a loop end while the interstitial plays, ends nothing again.
  if (isEnding_ || !isOpened) return;
  isEnding_ = true;
  // Runs at the moment of giving up, before any interstitial, while the loss itself is shown only
  // after it.
  RunOnce(_fail);
  DataManager* data = DataManager::ins;
  if (data && data->Enable_ShowInterPopupRevive) {
    engine::Ref<Popup_Revive> self(this);
    Services::ShowInterstitial("Revive", [self] {
      if (self) self->LoseEnding();
    });
  } else {
    LoseEnding();
  }
}

void Popup_Revive::Revive() {
  // A video that finishes after the popup closed or the player gave up revives nobody.
  if (isEnding_ || !isOpened) return;
  Close(true);
  // The pause is lifted and the racer reborn before the game's own action runs, so that action
  // meets a running game.
  if (SceneManager* hub = SceneManager::ins) hub->isPause = false;
  ResumeRace(true);
  RunOnce(_c);
  int total = 0;
  if (DataManager* data = DataManager::ins) {
    const GameManager* root = GameManager::ins;
    const int days = root ? static_cast<int>(root->listMiniGame.size()) : 0;
    total = data->gameSave.level + data->gameSave.victoryAllCount * days;
  }
  Services::Call(Services::Get().analytics.ads_reward_complete, std::string("Revive By Ads"), total);
}

void Popup_Revive::LoseEnding() {
  Close(true);
  SceneManager* hub = SceneManager::ins;
  if (hub) hub->isPause = false;
  ResumeRace(false);
  if (hub) hub->ShowPopup_EndGame(false, true);
}
