// Home and the popups that close a play, drawn in a real window: each screen shows its card
// and its buttons where a finger expects them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/core/World.h"
#include "meta/Card_Star.h"
#include "meta/Popup_Rate.h"
#include "meta/scenes/PopupWindowKit.h"
#include "support/WindowTestKit.h"

using loadingtest::AdStandIn;

using popupwindow::Card;
using popupwindow::Green;
using popupwindow::Play;
using popupwindow::Screen;

TEST(EndOfPlayWindow, HomeAndEachPopupDrawTheirCards) {
  // Each entry prepares its save values before loading the scene, then waits until the screen has
  // settled enough to be photographed.
  const Screen screens[] = {
      {"home", "TOLLIVEX_KEEP_HOME_SHOT", [](test::TestWorld& t) {
         DataManager::ins->gameSave.gold = 1234;
         DataManager::ins->gameSave.level = 2;
         DataManager::ins->gameSave.piggyBank = 400;
         DataManager::ins->gameSave.victoryAllCount = 1;
         DataManager::ins->gameSave.idOffer = 3;
         Play(t, "Form_Home_reskin_2");
         t.Seconds(5);
       }},
      {"win", "TOLLIVEX_KEEP_WIN_SHOT", [](test::TestWorld& t) {
         DataManager::ins->gameSave.level = 2;
         Play(t, "TugOfWar_Reskin_2");
         SceneManager::ins->ShowPopup_EndGame(true, false);
         t.Seconds(3);
       }},
      {"lose", "TOLLIVEX_KEEP_LOSE_SHOT", [](test::TestWorld& t) {
         Play(t, "Scene_Tach_Keo");
         SceneManager::ins->ShowPopup_EndGame(false, true);
         t.Seconds(3);
       }},
      {"revive", "TOLLIVEX_KEEP_REVIVE_SHOT", [](test::TestWorld& t) {
         Play(t, "Quelmar_ios");
         SceneManager::ins->ShowPopup_Revive([] {}, [] {});
         t.Seconds(0.5);
       }},
      {"rate", "TOLLIVEX_KEEP_RATE_SHOT", [](test::TestWorld& t) {
         Play(t, "Form_Home_reskin_2");
         SceneManager::ins->ShowPopup_Rate();
         auto* rate = dynamic_cast<Popup_Rate*>(SceneManager::ins->popup_Rate.get());
         // Index 3 is the fourth star, so the popup is drawn with a rating chosen.
         rate->BtnStar(rate->listStar[3]);
         t.Seconds(0.5);
       }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TOLLIVEX_VIRTUAL_DISPLAY(x);
    // Declared before `services`, which holds hooks into it, and so destroyed after it.
    AdStandIn ads;
    Services::Scoped services{ads.Hooks()};
    test::TestWorld t;
    loadingtest::StartLoading(t);
    // Keeps the rating popup from opening on its own over another screen; the "rate" entry asks
    // for it explicitly. It has to follow `StartLoading`, which brings up the `DataManager`.
    DataManager::ins->enable_PopupRate = false;
    screen.open(t);
    // The picture goes into the test world's own directory, named after the screen.
    const std::string shot = (t.dir.path() / (std::string(screen.name) + ".png")).string();
    engine::DesktopResult r = test::RunWindowed(x, t.world, 0.6, shot, screen.keep);
    // Stops before the picture is read, as a failed window run may have left none.
    ASSERT_TRUE(r.ok) << r.error;
    test::Picture pic;
    ASSERT_TRUE(pic.Load(shot));
    const int w = pic.width(), h = pic.height();
    // The middle of the screen: the card of a popup, the player and the day on home.
    const engine::Rect middle(w * 0.15f, h * 0.35f, w * 0.7f, h * 0.3f);
    if (std::string(screen.name) == "home") {
      // Rows count upwards from the bottom, so this is the lowest 30 % of the screen. At 600 x
      // 1200, more than 12000 pixels have to be green.
      EXPECT_GT(pic.Count(Green, engine::Rect(0, 0, w, h * 0.3f)), w * h / 60) << "the play button near the bottom";
    } else {
      // Only the middle 70 % by 30 % is searched, so cream elsewhere does not count. At 600 x 1200
      // the card has to fill more than 18000 of its 151200 pixels.
      EXPECT_GT(pic.Count(Card, middle), w * h / 40) << "the popup's card in the middle";
    }
  }
}
