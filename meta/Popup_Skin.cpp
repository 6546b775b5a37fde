/*
 * Runs the wardrobe for hair and body, keeping three things apart: the skin selected here, the
 * skin worn in the save, and whether its record is locked, lent or owned. A card's list position,
 * its catalogue index and its record index are the same number. Selections end in ClickToSkin,
 * which wears an unlocked skin, only previews a locked one on the home figure, and sets the price
 * and buttons. Buying and trial videos change the record first and then go through it too. Close
 * reloads the figure after any preview.
 */
#include "meta/Popup_Skin.h"

#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/Data_Skin.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/core/Transform.h"
#include "meta/Form_Home.h"
#include "meta/MyPlayer_Home.h"
#include "meta/camFollower.h"

namespace {

const engine::Color kLockedTint(0.8f, 0.8f, 0.86f, 1.0f);

// Null when there is no hub or its home form is of another type; callers then skip the figure and
// the camera.
Form_Home* Home() {
  SceneManager* hub = SceneManager::ins;
  return hub ? dynamic_cast<Form_Home*>(hub->form_Home.get()) : nullptr;
}

PlayerSkinManager* HomeFigure() {
  Form_Home* home = Home();
  MyPlayer_Home* me = home ? home->myPlayerHome.get() : nullptr;
  return me ? me->playerSkinManager.get() : nullptr;
}

// Points at the live list, not a copy, as Records does for the save.
const std::vector<Data_Skin>* Catalogue(bool hair) {
  GameManager* root = GameManager::ins;
  if (!root) return nullptr;
  return hair ? &root->listSkins_Hair : &root->listSkins_Body;
}

std::vector<Skin_Save>* Records(bool hair) {
  DataManager* data = DataManager::ins;
  if (!data) return nullptr;
  return hair ? &data->gameSave.listSkins_Hair : &data->gameSave.listSkins_Body;
}

// The catalogue entry and saved record of a skin, or nulls past either list.
struct Skin {
  const Data_Skin* entry = nullptr;
  Skin_Save* record = nullptr;
  explicit operator bool() const { return entry && record; }
};

// Both lists are checked because the save may hold fewer skins than the catalogue. The pointers
// lead into vectors, so look a skin up again instead of keeping them for later.
Skin Find(bool hair, int id) {
  const auto* list = Catalogue(hair);
  auto* records = Records(hair);
  if (!list || !records || id < 0) return {};
  const auto i = static_cast<std::size_t>(id);
  if (i >= list->size() || i >= records->size()) return {};
  return {&(*list)[i], &(*records)[i]};
}

// Counts days across seasons: level 2 after three seasons of six games gives 20.
int SeasonTotalLevel(const GameSave& save) {
  const int days = GameManager::ins ? static_cast<int>(GameManager::ins->listMiniGame.size()) : 0;
  return save.level + save.victoryAllCount * days;
}

// Bought, or free: not just lent for one play.
bool Owned(const Skin_Save& record) { return record.isUnlock && record.amountVideAds <= 0; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The popup uses state 2 while open and state 1 after closing; without a home form the camera is
// left alone.
void CameraState(int state) {
  if (!Home()) return;
  if (camFollower* cam = camFollower::Instance) cam->state = state;
}

}  // namespace

void Card_Skin::Btn_Select() {
  shell::PlayClick();
  if (popup_Skin) popup_Skin->Btn_SelectSkin(this);
}

// A skin lent for one play looks unlocked here, since only isUnlock is read. Both marks come from
// the current selection and the save, so those must be updated before this is called.
void Popup_Skin::Refresh(Card_Skin* card, const Data_Skin& entry, const Skin_Save& record, bool hair) {
  if (!card) return;
  if (card->image_BG) card->image_BG->SetSprite(record.isUnlock ? sprite_Unlock : sprite_Lock);
  if (card->image_Avatar) {
    card->image_Avatar->SetSprite(entry.sprite_Icon);
    card->image_Avatar->color = record.isUnlock ? engine::Color(1, 1, 1, 1) : kLockedTint;
  }
  const int selecting = hair ? idSelecting_Hair : idSelecting_Body;
  // Without a save, -1 matches no card and none is marked as worn.
  const int wearing = DataManager::ins ? (hair ? DataManager::ins->gameSave.idSkin_Hair : DataManager::ins->gameSave.idSkin_Body) : -1;
  SetActive(card->obj_Selecting, card->idCard == selecting);
  SetActive(card->obj_Wearing, card->idCard == wearing);
  SetActive(card->obj_VIP, entry.isVip);
}

void Popup_Skin::BuildCards(bool hair) {
  const auto* list = Catalogue(hair);
  auto* records = Records(hair);
  if (!list || !records) return;
  auto& cards = hair ? listSkins_Hair : listSkins_Body;
  engine::Transform* parent = hair ? tran_ListCardSkins_Hair.get() : tran_ListCardSkins_Body.get();
  // Stops at the shorter list, so every card has both an entry and a record.
  for (std::size_t i = 0; i < list->size() && i < records->size(); ++i) {
    if (!isInit) {
      engine::GameObject* go = engine::Instantiate(card_SkinBase, parent);
      Card_Skin* made = go ? go->GetComponent<Card_Skin>() : nullptr;
      if (made) {
        made->popup_Skin = this;
        if (onCardMade) onCardMade(made, hair, static_cast<int>(i));
      }
      // Added even when null, so that later cards keep their skin id as list position.
      cards.push_back(made);
    }
    Card_Skin* card = i < cards.size() ? cards[i].get() : nullptr;
    if (!card) continue;
    card->idCard = static_cast<int>(i);
    Refresh(card, (*list)[i], (*records)[i], hair);
    // Moves the card on screen only; its list position, and so its id, stays.
    if ((*list)[i].isVip) card->transform()->SetAsLastSibling();
  }
}

void Popup_Skin::Show() {
  PopupBase::Show();
  tab = 0;
  SetActive(obj_ListCardSkins_Hair, true);
  SetActive(obj_ListCardSkins_Body, false);
  SetActive(obj_TapHair_On, true);
  SetActive(obj_TapBody_Off, true);
  SetActive(obj_TapBody_On, false);
  SetActive(obj_TapHair_Off, false);
  // BuildCards appends to these lists, so the first build must start from empty ones.
  if (!isInit) {
    listSkins_Hair.clear();
    listSkins_Body.clear();
  }
  // Selection starts at the worn skins, and before the cards are built, because Refresh marks them
  // from it.
  if (DataManager* data = DataManager::ins) {
    idSelecting_Hair = data->gameSave.idSkin_Hair;
    idSelecting_Body = data->gameSave.idSkin_Body;
  }
  BuildCards(true);
  BuildCards(false);
  // Needs the cards to exist, as it hides those meant for the other figure.
  ClickToGender();
  ClickToSkin_Hair(idSelecting_Hair);
  CameraState(2);
  // Set last: both BuildCards calls above must still see false to create their cards.
  isInit = true;
}

// The argument is ignored, and the interface behind is shown again on every close.
void Popup_Skin::Close(bool) {
  PopupBase::Close(true);
  CameraState(1);
  if (PlayerSkinManager* figure = HomeFigure()) figure->ReloadSkin();
}

void Popup_Skin::ClickToGender() {
  DataManager* data = DataManager::ins;
  if (!data) return;
  const GameSave& save = data->gameSave;
  SetActive(obj_ManOn, save.isMan);
  SetActive(obj_WomanOn, save.isWoman);
  for (bool hair : {true, false}) {
    const auto* list = Catalogue(hair);
    const auto& cards = hair ? listSkins_Hair : listSkins_Body;
    if (!list) continue;
    // Card 0 stays as it is: it is the free skin of both.
    for (std::size_t i = 1; i < cards.size() && i < list->size(); ++i) {
      if (!cards[i]) continue;
      const Data_Skin& entry = (*list)[i];
      // With neither flag set, the card keeps the visibility it has.
      bool shown = cards[i]->gameObject()->activeSelf();
      if (save.isMan) shown = entry.isMan;
      if (save.isWoman) shown = entry.isWoman;
      cards[i]->gameObject()->SetActive(shown);
    }
  }
}

void Popup_Skin::ClickToSkin_Hair(int idSkin) { ClickToSkin(true, idSkin); }
void Popup_Skin::ClickToSkin_Body(int idSkin) { ClickToSkin(false, idSkin); }

// An id missing from the catalogue or the records changes nothing. Otherwise the order matters:
// the old marks are cleared while the old ids are still known, then the ids change, and the card
// is redrawn from them.
void Popup_Skin::ClickToSkin(bool hair, int idSkin) {
  const Skin skin = Find(hair, idSkin);
  DataManager* data = DataManager::ins;
  if (!skin || !data) return;
  GameSave& save = data->gameSave;
  auto& cards = hair ? listSkins_Hair : listSkins_Body;
  int& selecting = hair ? idSelecting_Hair : idSelecting_Body;
  int& wearing = hair ? save.idSkin_Hair : save.idSkin_Body;
  auto cardOf = [&cards](int id) -> Card_Skin* {
    return id >= 0 && static_cast<std::size_t>(id) < cards.size() ? cards[static_cast<std::size_t>(id)].get() : nullptr;
  };

  if (Card_Skin* previous = cardOf(selecting)) SetActive(previous->obj_Selecting, false);
  PlayerSkinManager* figure = HomeFigure();
  // Selecting an unlocked skin puts it on at once, in the save and on the figure. A locked one
  // leaves the worn skin untouched.
  if (skin.record->isUnlock) {
    if (Card_Skin* worn = cardOf(wearing)) SetActive(worn->obj_Wearing, false);
    wearing = idSkin;
    if (figure) (hair ? figure->idSkin_Hair : figure->idSkin_Body) = idSkin;
    if (Card_Skin* card = cardOf(idSkin)) SetActive(card->obj_Wearing, true);
  }
  selecting = idSkin;
  if (Card_Skin* card = cardOf(idSkin)) Refresh(card, *skin.entry, *skin.record, hair);

  const bool locked = !skin.record->isUnlock;
  // A locked VIP skin shows neither button, since it cannot be bought here.
  SetActive(obj_BtnSkinLock, locked && !skin.entry->isVip);
  SetActive(obj_BtnSkinUnlock, !locked);
  // A count above zero marks a trial, even though the skin is unlocked.
  SetActive(obj_OneTime, skin.record->amountVideAds > 0);
  if (txt_Cost) txt_Cost->text = std::to_string(skin.entry->cost);
  // Shows locked skins too. Only the clicked kind gets an id; the other is passed as -1.
  if (figure) figure->WearSkin_Force(hair ? idSkin : -1, hair ? -1 : idSkin);
}

void Popup_Skin::Btn_ChangeGender() {
  shell::PlayClick();
  DataManager* data = DataManager::ins;
  if (!data) return;
  GameSave& save = data->gameSave;
  save.isMan = !save.isMan;
  // Derived from the flag just flipped, so exactly one of the two is set afterwards.
  save.isWoman = !save.isMan;
  ClickToGender();
  // Card 0 is exempt from the filter, so falling back to it leaves no hidden card selected.
  ClickToSkin_Hair(0);
  ClickToSkin_Body(0);
}

void Popup_Skin::Btn_ChangeTab(int idTab) {
  shell::PlayClick();
  tab = idTab;
  // Tab 0 is hair and any other number is body.
  const bool hair = idTab == 0;
  SetActive(obj_ListCardSkins_Hair, hair);
  SetActive(obj_ListCardSkins_Body, !hair);
  SetActive(obj_TapHair_On, hair);
  SetActive(obj_TapBody_Off, hair);
  SetActive(obj_TapBody_On, !hair);
  SetActive(obj_TapHair_Off, !hair);
  // The price and the buttons describe the new tab's selection from now on.
  ClickToSkin(hair, hair ? idSelecting_Hair : idSelecting_Body);
}

void Popup_Skin::Btn_SelectSkin(Card_Skin* card) {
  shell::PlayClick();
  if (!card) return;
  // A card knows only its id; the open tab tells which list that id belongs to.
  ClickToSkin(tab == 0, card->idCard);
}

void Popup_Skin::Btn_Buy() {
  shell::PlayClick();
  const bool hair = tab == 0;
  const int id = hair ? idSelecting_Hair : idSelecting_Body;
  const Skin skin = Find(hair, id);
  DataManager* data = DataManager::ins;
  // Owned skins cost nothing more, and VIP skins are never sold; one worn on trial may be bought.
  if (!skin || !data || Owned(*skin.record) || skin.entry->isVip) return;
  // Exactly enough is enough: 500 coins buy a skin that costs 500.
  if (data->gameSave.gold < skin.entry->cost) return;
  shell::PlayClick();
  // Ends a trial. With the count at zero and isUnlock set, Owned becomes true and the skin cannot
  // be charged for twice.
  skin.record->amountVideAds = 0;
  skin.record->isUnlock = true;
  data->ChangeGold(-skin.entry->cost, hair ? "BuySkinHair_Gold" : "BuySkinBody_Gold", true);
  // The record is unlocked by now, so this also wears the skin and swaps the buttons.
  ClickToSkin(hair, id);
}

void Popup_Skin::Btn_VideoAds() {
  shell::PlayClick();
  const bool hair = tab == 0;
  const int id = hair ? idSelecting_Hair : idSelecting_Body;
  const Skin skin = Find(hair, id);
  if (!skin || Owned(*skin.record) || skin.entry->isVip) return;
  engine::Ref<Popup_Skin> self(this);
  // The list and id are captured at the press, because the tab or selection may change while the
  // video plays.
  Services::ShowRewardedAd(hair ? "BuySkinHair_VideoAds" : "BuySkinBody_VideoAds", [self, hair, id] {
    // Looked up afresh, as the lists or the save may have changed since the request.
    const Skin earned = Find(hair, id);
    // Bought while the video played: the purchase stands.
    if (!earned || Owned(*earned.record)) return;
    // A count above zero keeps Owned false: the skin can be worn, yet it can still be bought or
    // lent again.
    earned.record->amountVideAds += 1;
    earned.record->isUnlock = true;
    // If the popup is gone, the trial is still recorded but the skin is not put on.
    if (self) self->ClickToSkin(hair, id);
    if (DataManager* data = DataManager::ins)
      Services::Call(Services::Get().analytics.ads_reward_complete, std::string(hair ? "SkinHair" : "SkinBody"),
                     SeasonTotalLevel(data->gameSave));
  }, nullptr);
}

void Popup_Skin::Btn_Close() {
  shell::PlayClick();
  Close(true);
}
