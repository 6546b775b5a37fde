// The season summary and the challenge list drawn in a real window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/World.h"
#include "meta/scenes/PopupWindowKit.h"
#include "support/WindowTestKit.h"

using loadingtest::AdStandIn;

using popupwindow::Card;
using popupwindow::Green;
using popupwindow::Play;
using popupwindow::Screen;

TEST(SeasonPopupsWindow, TheSummaryAndTheChallengeListDrawTheirCards) {
  // The open functions run inside the loop, after StartLoading, so the ins pointers are read in
  // the current world and not when this table is built.
  const Screen screens[] = {
      {"winall", "TOLLIVEX_KEEP_WINALL_SHOT", [](test::TestWorld& t) {
         GameSave& save = DataManager::ins->gameSave;
         save.piggyBank = 2000;
         // assign gives one entry per listed minigame, so writing indexes 2 and 5 needs at least
         // six of them. The 1 and the 2 then stand out among the 3s.
         save.listWinMinigame.assign(GameManager::ins->listMiniGame.size(), 3);
         save.listWinMinigame[2] = 1;
         save.listWinMinigame[5] = 2;
         Play(t, "Skorvane_End_ios");
         SceneManager::ins->ShowPopup_WinAll();
         t.Seconds(9);
       }},
      {"challenge done", "TOLLIVEX_KEEP_CHALLENGE_DONE_SHOT", [](test::TestWorld& t) {
         // This row calls the same ShowPopup_WinAll as the first one; the flag, the current
         // minigame and its record must be set before that call.
         GameManager::ins->isPlay_PopupChallenges = true;
         GameManager::ins->formGamePlay = MiniGame::Quelmar_ios;
         MiniGame_Save& record = DataManager::ins->gameSave.list_Minigames[4];
         record.isUnlock = true;
         record.level = 4;
         record.listWinMinigame = {3, 3, 2, 3, 3};
         Play(t, "Quelmar_ios");
         SceneManager::ins->ShowPopup_WinAll();
         t.Seconds(5);
       }},
      {"challenges", "TOLLIVEX_KEEP_CHALLENGES_SHOT", [](test::TestWorld& t) {
         GameSave& save = DataManager::ins->gameSave;
         save.list_Minigames[1].isUnlock = true;
         save.list_Minigames[3].isUnlock = true;
         save.list_Minigames[3].level = 2;
         save.list_Minigames[3].listWinMinigame = {3, 2, 1, 0, 0};
         save.list_Minigames[6].isUnlock = true;
         save.list_Minigames[6].level = 1;
         save.list_Minigames[6].listWinMinigame = {3, 0, 0, 0, 0};
         Play(t, "Form_Home_reskin_2");
         SceneManager::ins->ShowPopup_Minigame();
         t.Seconds(1);
       }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TOLLIVEX_VIRTUAL_DISPLAY(x);
    AdStandIn ads;
    Services::Scoped services{ads.Hooks()};
    test::TestWorld t;
    loadingtest::StartLoading(t);
    DataManager::ins->enable_PopupRate = false;
    screen.open(t);
    const std::string shot = (t.dir.path() / (std::string(screen.name) + ".png")).string();
    engine::DesktopResult r = test::RunWindowed(x, t.world, 0.6, shot, screen.keep);
    ASSERT_TRUE(r.ok) << r.error;
    test::Picture pic;
    ASSERT_TRUE(pic.Load(shot));
    const int w = pic.width(), h = pic.height();
    // The region spans 15% to 85% of the width and 35% to 65% of the height, which is 0.21 of the
    // picture. A fortieth of the picture is therefore about 12% of the region.
    const engine::Rect middle(w * 0.15f, h * 0.35f, w * 0.7f, h * 0.3f);
    EXPECT_GT(pic.Count(Card, middle), w * h / 40) << "the popup's card in the middle";
    // The challenge list is left out of this check. For the others, 1/200 of the picture is about
    // 1.4% of the searched band.
    if (std::string(screen.name) != "challenges")
      EXPECT_GT(pic.Count(Green, engine::Rect(0, 0, w, h * 0.35f)), w * h / 200) << "the next button, shown late";
  }
}
