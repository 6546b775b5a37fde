/*
 * Presents the hair whose id is in GameSave::idOffer, and unlocks and wears it once a rewarded
 * video pays out. While the popup is open one routine keeps the video button's picture current,
 * and after a season another holds back the way out. The popup closes as soon as the video is
 * requested, so the reward callback captures only the skin id and reaches the save and the home
 * figure through the global instances.
 */
#include "meta/Popup_Offer.h"

#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/core/Build.h"
#include "meta/Form_Home.h"
#include "meta/MyPlayer_Home.h"

namespace {

// The editor counts as ready so that the button can be tried there; an unset ad hook counts as not
// ready.
bool VideoReady() {
  if (engine::Build::isEditor()) return true;
  auto& ready = Services::Get().ads.isRewardedVideoAvailable;
  return ready && ready();
}

}  // namespace

void Popup_Offer::Show() {
  PopupBase::Show();
  if (obj_BtnVideoAds) obj_BtnVideoAds->SetActive(true);
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!root || !data) return;
  idCharSkin = data->gameSave.idOffer;
  // An id of -1 or past the catalogue leaves the picture and price as they were.
  if (idCharSkin >= 0 && static_cast<std::size_t>(idCharSkin) < root->listSkins_Hair.size()) {
    const Data_Skin& entry = root->listSkins_Hair[static_cast<std::size_t>(idCharSkin)];
    if (img_Skin) img_Skin->SetSprite(entry.sprite_Icon);
    if (txt_Cost) txt_Cost->text = std::to_string(entry.cost);
    if (onShowSkin) onShowSkin(this, idCharSkin);
  }
  // A second showing without a close would otherwise leave two refresh loops running.
  if (refresh_.valid()) StopRoutine(refresh_);
  refresh_ = StartRoutine(RefreshButton());
  if (loseIt_.valid()) StopRoutine(loseIt_);
  loseIt_ = {};
  // Switched on first, since a ShowLoseIt stopped halfway would have left it hidden.
  if (obj_BtnLoseIt) obj_BtnLoseIt->SetActive(true);
  // Opened by itself after a season: the way out shows a moment later.
  if (data->gameSave.isShowOffer && obj_BtnLoseIt) loseIt_ = StartRoutine(ShowLoseIt());
}

void Popup_Offer::Close(bool showUIForm) {
  if (refresh_.valid()) StopRoutine(refresh_);
  refresh_ = {};
  PopupBase::Close(showUIForm);
}

engine::Routine Popup_Offer::RefreshButton() {
  // Video availability can change while the popup is open, so it is asked again each second.
  for (;;) {
    if (img_BtnVideoAds) img_BtnVideoAds->SetSprite(VideoReady() ? sprite_BtnOn : sprite_BtnOff);
    co_await engine::WaitRealtime(1);
  }
}

engine::Routine Popup_Offer::ShowLoseIt() {
  obj_BtnLoseIt->SetActive(false);
  co_await engine::Wait(2);
  // Checked again because the button may have gone during the wait.
  if (obj_BtnLoseIt) obj_BtnLoseIt->SetActive(true);
}

void Popup_Offer::BtnVideoAds_Unlock() {
  shell::PlayClick();
  const int id = idCharSkin;
  Services::ShowRewardedAd("OfferSkin_VideoAds", [id] {
    DataManager* data = DataManager::ins;
    if (!data || id < 0) return;
    GameSave& save = data->gameSave;
    if (static_cast<std::size_t>(id) >= save.listSkins_Hair.size()) return;
    Skin_Save& skin = save.listSkins_Hair[static_cast<std::size_t>(id)];
    // Zero together with isUnlock makes the skin owned; Popup_Skin treats a count above zero as a
    // trial.
    skin.amountVideAds = 0;
    skin.isUnlock = true;
    save.idSkin_Hair = id;
    // Withdraws the offer, so a later Show finds no skin to present.
    save.idOffer = -1;
    SceneManager* hub = SceneManager::ins;
    if (auto* home = hub ? dynamic_cast<Form_Home*>(hub->form_Home.get()) : nullptr) {
      if (MyPlayer_Home* me = home->myPlayerHome)
        if (PlayerSkinManager* figure = me->playerSkinManager) {
          figure->idSkin_Hair = id;
          figure->ReloadSkin();
        }
      if (home->obj_BtnOffer) home->obj_BtnOffer->SetActive(false);
    }
    const int days = GameManager::ins ? static_cast<int>(GameManager::ins->listMiniGame.size()) : 0;
    // Days played over all seasons: level 3 after two seasons of six games gives 15.
    Services::Call(Services::Get().analytics.ads_reward_complete, std::string("Offer_Skin_WinAll"),
                   save.level + save.victoryAllCount * days);
    data->SaveGame();
  }, nullptr);
  // Closed before the video's outcome is known.
  Close(true);
}

void Popup_Offer::BtnClose() {
  shell::PlayClick();
  Close(true);
}
