#pragma once
// The popup that closes every play of a mini-game, in season and in challenge play. Showing
// it books the finished play: die count, the end of skins worn on a video trial, the result,
// the coins, the next day or level, the piggy bank, the analytics, the rating prompt and the
// save. Its buttons lead to the next play, a retry, the season summary or home.
#include <vector>

#include "core/hub/IPopupEndGame.h"
#include "core/hub/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

struct MiniGame_Save;

class Popup_EndGame : public PopupBase, public IPopupEndGame {
 public:
  bool isWin = false;
  bool isLoseItRevive = false;  // the loss comes from giving up a revive
  int gold = 0;                 // paid by this showing
  bool isVictoryAllGame = false;
  int levelNext = 0;
  bool isWinAll = false;  // this play completed the season or the challenge
  engine::Ref<engine::ui::Text> txt_Top;
  engine::Ref<engine::ui::Text> txt_Day;
  engine::Ref<engine::ui::Text> txt_GoldReward;
  engine::Ref<engine::ui::Text> txt_MultiGoldReward;
  engine::Ref<engine::GameObject> obj_TitleWin, obj_TitleFail;
  engine::Ref<engine::GameObject> obj_BtnWin, obj_BtnFail;
  engine::Ref<engine::GameObject> obj_BtnRetry;
  engine::Ref<engine::GameObject> obj_BoxReward_ModeSeason, obj_BoxReward_ModePopupMinigame;
  engine::Ref<engine::ui::Text> txt_NextDay;
  engine::Ref<engine::GameObject> obj_BtnTouchToContinue;
  std::vector<engine::Ref<engine::ui::Image>> listNodeProccess;
  const engine::Sprite* sprite_NodeBlack = nullptr;
  const engine::Sprite* sprite_NodeGreen = nullptr;
  const engine::Sprite* sprite_NodeRed = nullptr;

  // The index into GameSave::list_Minigames of the challenge record of the mini-game being
  // played: the first record whose key names it, 0 when none does.
  static int getGameIndex();
  // That record, or null when the record has none.
  static MiniGame_Save* ChallengeRecord();

  void SetEndGame(bool win, bool loseItRevive) override;
  void Show() override;
  void GoToMinigame();

  void Btn_MultiReward();
  void Btn_Next();
  void Btn_ContinueNextDay();
  void Btn_Restart();
  void Btn_Home();

 private:
  void ShowNodes(int level, const std::vector<int>& results, int shown);
  void ShowResult(bool win);
  void SendAnalytics();
  void NextDay();
  void WinAllOr(void (Popup_EndGame::*next)());
  void GoHome();
};
