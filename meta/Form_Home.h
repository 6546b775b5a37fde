#pragma once
// The home screen: coins, the day of the season and the season, the piggy bank, the play
// button that starts the season's day, and the buttons that open the skin shop, the
// challenge list, the settings and the season's skin offer.
#include <vector>

#include "core/hub/FormBase.h"
#include "core/hub/IFormHome.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class PiggyBankControl;
class MyPlayer_Home;
class camFollower;

class Form_Home : public FormBase, public IFormHome {
 public:
  int AIPlayer_Show = 0;   // crowd figures for the day
  int piggyBank_Case = 0;  // coins the pile lacked at the last showing
  engine::Ref<engine::GameObject> obj_Gold;
  engine::Ref<engine::ui::Text> txt_Gold;
  engine::Ref<engine::ui::Text> txt_Level;
  engine::Ref<engine::ui::Text> txt_Day;
  engine::Ref<engine::ui::Text> txt_Season;
  engine::Ref<engine::ui::Text> txt_PiggyBank;
  engine::Ref<engine::ui::Text> txt_Offer;
  engine::Ref<engine::GameObject> obj_BtnSkin;
  engine::Ref<engine::GameObject> obj_BtnMinigames;
  engine::Ref<engine::GameObject> obj_BtnOffer;
  engine::Ref<PiggyBankControl> piggyBankControl;
  engine::Ref<MyPlayer_Home> myPlayerHome;  // the player's figure
  engine::Ref<::camFollower> camFollower;     // the home camera rig
  std::vector<engine::Ref<engine::GameObject>> listAIPlayer;
  engine::Ref<engine::GameObject> fakeLoading;

  void Awake() override;
  void Show() override;
  void ShowGold(int gold) override;

  void Btn_Play();
  void Btn_Skin();
  void Btn_Minigame();
  void Btn_Settings();
  void Btn_Offer();

  // Crowd figures on day `level` out of `count` placed.
  static int CrowdFor(int level, int count);
};
