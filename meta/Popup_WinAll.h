#pragma once
// The summary that closes a season or a challenge: pays the completion reward, starts the
// next season (unlocking as challenges the games won in it and picking the season's skin
// offer) or resets the challenge, and leads back home. It cannot be closed by the back key.
#include <vector>

#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"

class Card_Minigame;

class Popup_WinAll : public PopupBase {
 public:
  int totalGold = 0;  // paid by this showing
  engine::Ref<engine::ui::Text> txt_Gold;
  int totalMultiGold = 0;
  engine::Ref<engine::ui::Text> txt_MultiGold;
  engine::Ref<engine::ui::Text> txt_Continue;
  engine::Ref<engine::GameObject> obj_BtnNext;
  engine::Ref<engine::GameObject> obj_EffectFirework;
  engine::Ref<engine::GameObject> obj_UnlockNewChallenges;
  engine::Ref<engine::Transform> tran_Content;
  std::vector<engine::Ref<Card_Minigame>> listMinigames;
  engine::Prefab cardMinigameBase;
  // Looks only: the title names what was completed; the cup fills the place of cards.
  engine::Ref<engine::ui::Text> txt_Title;
  engine::Ref<engine::GameObject> obj_Trophy;

  static constexpr int kSeasonBonus = 580;

  void Show() override;
  void Btn_Next();
  void Btn_MultiReward();

 private:
  void FinishChallenge();
  void FinishSeason();
  void SetGold(int gold);
};
