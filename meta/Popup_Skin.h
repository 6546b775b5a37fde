#pragma once
// The skin shop: every hair and body skin of the chosen gender on cards. A tap previews the
// skin on the home figure and wears it when unlocked; a locked one is bought with coins or
// worn for one play after a rewarded video. VIP skins are never sold here.
#include <functional>
#include <string>
#include <vector>

#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "meta/Card_Skin.h"

struct Data_Skin;
struct Skin_Save;

class Popup_Skin : public PopupBase {
 public:
  bool isInit = false;
  int tab = 0;  // 0 = hair, else body
  int idSelecting_Hair = 0;
  int idSelecting_Body = 0;
  engine::Prefab card_SkinBase;
  std::string sprite_Unlock;
  std::string sprite_Lock;
  engine::Ref<engine::Transform> tran_ListCardSkins_Hair;
  engine::Ref<engine::Transform> tran_ListCardSkins_Body;
  engine::Ref<engine::GameObject> obj_ListCardSkins_Hair;
  engine::Ref<engine::GameObject> obj_ListCardSkins_Body;
  std::vector<engine::Ref<Card_Skin>> listSkins_Hair;  // index = skin id
  std::vector<engine::Ref<Card_Skin>> listSkins_Body;
  engine::Ref<engine::GameObject> obj_TapHair_On, obj_TapBody_On, obj_TapHair_Off, obj_TapBody_Off;
  engine::Ref<engine::GameObject> obj_ManOn, obj_WomanOn;
  engine::Ref<engine::GameObject> obj_BtnSkinLock;
  engine::Ref<engine::GameObject> obj_BtnSkinUnlock;
  engine::Ref<engine::GameObject> obj_OneTime;
  engine::Ref<engine::ui::Text> txt_Cost;
  // Scene data: dresses a card once it is made (its picture of the skin).
  std::function<void(Card_Skin* card, bool hair, int idSkin)> onCardMade;

  void Show() override;
  void Close(bool showUIForm) override;

  void ClickToGender();
  void ClickToSkin_Hair(int idSkin);
  void ClickToSkin_Body(int idSkin);

  void Btn_ChangeGender();
  void Btn_ChangeTab(int idTab);
  void Btn_SelectSkin(Card_Skin* card);
  void Btn_Buy();
  void Btn_VideoAds();
  void Btn_Close();

 private:
  void BuildCards(bool hair);
  void ClickToSkin(bool hair, int idSkin);
  void Refresh(Card_Skin* card, const Data_Skin& entry, const Skin_Save& record, bool hair);
};
