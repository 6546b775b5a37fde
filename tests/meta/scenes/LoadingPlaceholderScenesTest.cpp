#include <algorithm>
#include <gtest/gtest.h>

#include "core/LoadingShell.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/PopupBase.h"
#include "core/hub/PopupPlaceholder.h"
#include "core/scenes/MiniGameKit.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "meta/scenes/PlaceholderScenes.h"
#include "engine/core/World.h"

using loadingtest::Active;
using loadingtest::AdStandIn;
using loadingtest::Tap;

namespace {

// The full list without `None`, which names no scene.
std::vector<MiniGame> AllMiniGames() {
  std::vector<MiniGame> games;
  for (MiniGame g : kEveryMiniGame)
    if (g != MiniGame::None) games.push_back(g);
  return games;
}

// A run that has passed the loading form, so later scenes show their forms at once.
struct RunWorld {
  // The order of the three members matters: the services take hooks from `ads`, and the world runs
  // on those services, so it is built last and destroyed first.
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  RunWorld() {
    Form_Loading* form = loadingtest::StartLoading(t);
    EXPECT_NE(form, nullptr);
  }
  void Load(const std::string& scene) {
    // A failed `ASSERT` leaves only this helper, not the calling test, so callers check the hub
    // themselves before using it.
    ASSERT_TRUE(t.world.LoadSceneNow(scene));
    t.Seconds(0.6);  // the form's buttons slide in
  }
};

}  // namespace

TEST(GameScenes, EachMiniGameStandsInWithWinLoseAndDie) {
  // The games already built play their own scenes.
  const MiniGame built[] = {MiniGame::RedLightGreenLight_reskin, MiniGame::Scene_Tach_Keo, MiniGame::SutDat_Reskin,
                            MiniGame::Skorvane_ios, MiniGame::Skorvane_dark_ios, MiniGame::Skorvane_End_ios,
                            MiniGame::Quelmar_ios, MiniGame::TugOfWar_Reskin_2, MiniGame::BrenvikAddAsset_reskin,
                            MiniGame::BrenvikBothPlayMode, MiniGame::Scene_PerfectMatch, MiniGame::Scene_TeamUp1};
  for (MiniGame game : AllMiniGames()) {
    if (std::ranges::find(built, game) != std::end(built)) continue;
    SCOPED_TRACE(ToString(game));
    for (bool win : {true, false}) {
      // A fresh run for each outcome, so a popup left open by a win cannot pass for the result of
      // a loss.
      RunWorld w;
      DataManager::ins->gameSave.starRate = 0;  // asked already: no rating popup on top
      w.Load(ToString(game));
      SceneManager* hub = SceneManager::ins;
      ASSERT_NE(hub, nullptr);
      ASSERT_NE(hub->form_GamePlay, nullptr);
      EXPECT_EQ(hub->form_GamePlay->idForm, shell::FormOf(game));
      EXPECT_EQ(hub->form_GamePlay->miniGame, game);
      EXPECT_TRUE(hub->form_GamePlay->isOpened);
      Tap(w.t, "Canvas/" + ToString(game) + (win ? "/Btn_Win" : "/Btn_Lose"));
      auto* popup = dynamic_cast<Popup_EndGame*>(hub->popup_EndGame.get());
      ASSERT_NE(popup, nullptr);
      EXPECT_TRUE(popup->isOpened);
      EXPECT_EQ(popup->isWin, win);
      // A plain loss is not the same as giving up a revive, and the popup has to know the
      // difference.
      EXPECT_FALSE(popup->isLoseItRevive);
      EXPECT_EQ(popup->idPopup, PopupUI::Popup_EndGame);
    }
    // A death offers the revive, but for the tug of war, which ends the play lost at once.
    RunWorld w;
    DataManager::ins->gameSave.starRate = 0;
    w.Load(ToString(game));
    SceneManager* hub = SceneManager::ins;
    Tap(w.t, "Canvas/" + ToString(game) + "/Btn_Die");
    if (game == MiniGame::TugOfWar_Reskin_2) {
      EXPECT_FALSE(hub->popup_Revive);
      ASSERT_TRUE(hub->popup_EndGame);
      EXPECT_TRUE(hub->popup_EndGame->isOpened);
      EXPECT_FALSE(dynamic_cast<Popup_EndGame*>(hub->popup_EndGame.get())->isWin);
    } else {
      ASSERT_NE(dynamic_cast<Popup_Revive*>(hub->popup_Revive.get()), nullptr);
      EXPECT_TRUE(hub->popup_Revive->isOpened);
      // The game stands still while the revive is on offer.
      EXPECT_TRUE(hub->isPause);
    }
  }
}

TEST(GameScenes, EveryPopupOfHomeIsBuiltAndOpens) {
  RunWorld w;
  w.Load("Form_Home_reskin_2");
  SceneManager* hub = SceneManager::ins;
  ASSERT_NE(hub, nullptr);
  // Pairs each opening method with the hub field it fills, as pointers to members, so one loop can
  // check them all.
  const struct {
    void (SceneManager::*open)();
    engine::Ref<PopupBase> SceneManager::*field;
    PopupUI id;
  } table[] = {
      {&SceneManager::ShowPopup_Skin, &SceneManager::popup_Skin, PopupUI::Popup_Skin},
      {&SceneManager::ShowPopup_Offer, &SceneManager::popup_Offer, PopupUI::Popup_Offer},
      {&SceneManager::ShowPopup_WinAll, &SceneManager::popup_WinAll, PopupUI::Popup_WinAll},
      {&SceneManager::ShowPopup_Minigame, &SceneManager::popup_Minigame, PopupUI::Popup_Minigame},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(ToString(row.id));
    (hub->*row.open)();
    PopupBase* popup = (hub->*row.field).get();
    ASSERT_NE(popup, nullptr);
    // `PopupPlaceholder` is itself a popup, so a non-null field does not yet prove that the real
    // one was built.
    EXPECT_EQ(dynamic_cast<PopupPlaceholder*>(popup), nullptr);
    EXPECT_EQ(popup->idPopup, row.id);
    EXPECT_TRUE(popup->isOpened);
    // Closed before the next row, so each popup opens over a bare home screen.
    popup->Close(true);
    EXPECT_FALSE(popup->isOpened);
  }
}

TEST(GameScenes, TheHomePlayButtonPlaysTheSeasonsDay) {
  // `level` picks the day and `seasons` the variant of it; a `levelCheat` other than `None`
  // overrides both. Day 3 gives the dark arena in season 0 and the light one in season 1.
  const struct {
    int level;
    int seasons;
    MiniGame levelCheat;
    MiniGame expected;
  } table[] = {
      {0, 0, MiniGame::None, MiniGame::RedLightGreenLight_reskin},
      {2, 1, MiniGame::None, MiniGame::TugOfWar_Reskin_2},
      {3, 0, MiniGame::None, MiniGame::Skorvane_dark_ios},  // the arena is dark in even seasons
      {3, 1, MiniGame::None, MiniGame::Skorvane_ios},
      {1, 0, MiniGame::Quelmar_ios, MiniGame::Quelmar_ios},
  };
  for (const auto& row : table) {
    // Packs day and season into one number for the trace: day 3, season 1 reads 31.
    SCOPED_TRACE(row.level * 10 + row.seasons);
    RunWorld w;
    DataManager::ins->gameSave.level = row.level;
    DataManager::ins->gameSave.victoryAllCount = row.seasons;
    GameManager::ins->levelCheat = row.levelCheat;
    w.Load("Form_Home_reskin_2");
    // Read just before the tap, because the check below is for exactly one play more.
    const int plays = DataManager::ins->gameSave.playTime;
    Tap(w.t, "Canvas/Form_Home/Btn_Play");
    w.t.Frames(3);
    // The play button does not go straight to the game: the transit screen comes first, with the
    // choice already stored in `GameManager`.
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Loading2");
    EXPECT_EQ(GameManager::ins->formGamePlay, row.expected);
    EXPECT_EQ(GameManager::ins->levelMinigame, row.seasons);
    EXPECT_EQ(DataManager::ins->gameSave.playTime, plays + 1);
    // The level start names the catalogue's day, before any substitution.
    ASSERT_EQ(w.ads.levelStarts.size(), 1u);
    // With the cheat on day 1, for example, the game played is `Quelmar_ios`, yet the level start
    // still reports entry 1 of the list.
    EXPECT_EQ(w.ads.levelStarts[0], ToString(GameManager::ins->listMiniGame[static_cast<std::size_t>(row.level)].scene));
    // Time for the transit screen to finish and hand over to the game.
    w.t.Seconds(2.2);
    EXPECT_EQ(w.t.world.activeSceneName(), ToString(row.expected));
  }
}

TEST(GameScenes, AMiniGameOpenedWithoutTheRootGoesToLoading) {
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  // Registers the scenes without the service objects, so no root exists when the arena loads.
  app::RegisterGameScenes(app::ServiceObjects::Without);
  // An arena day (the scenes that can be looked at alone stay).
  ASSERT_TRUE(t.world.LoadSceneNow("Skorvane_ios"));
  // The way back to loading is taken within the first frames, not during the load itself.
  t.Frames(3);
  EXPECT_EQ(t.world.activeSceneName(), "Form_Loading");
}
