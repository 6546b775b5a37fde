// The capture overlay: kept for the run, it hides the marked interface in every scene and
// forces the season's mini-game and the season count.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/scenes/RootObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/MKT_CanvasItem.h"
#include "meta/MTKCanvas.h"
#include "meta/scenes/MarketingCanvas.h"

using loadingtest::Active;
using loadingtest::AdStandIn;
using loadingtest::Tap;

namespace {

// A marketing build's run, past the loading form.
struct CaptureRun {
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;

  // The file has to be on disk before loading starts. The stream is a temporary, so it is closed
  // and flushed at the end of its own statement. EXPECT is used because ASSERT returns from the
  // function, which a constructor does not allow.
  CaptureRun() {
    std::ofstream(t.dir.path() / "build.json") << R"({"marketing": true})";
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(t.world.LoadSceneNow(scene));
    t.Seconds(0.6);
  }
  GameSave& save() { return DataManager::ins->gameSave; }
};

// The marked elements on show in the open scenes and their alphas (hidden ones take the
// overlay's state when they are shown).
std::vector<float> MarkedAlphas() {
  // An element with no alpha group counts as fully visible. The list is built anew on each call,
  // so it follows the scenes that are open at that moment.
  std::vector<float> alphas;
  for (engine::GameObject* root : engine::World::current()->roots())
    for (MKT_CanvasItem* item : root->GetComponentsInChildren<MKT_CanvasItem>()) {
      auto* group = item->gameObject()->GetComponent<engine::ui::CanvasGroup>();
      alphas.push_back(group ? group->alpha : 1.0f);
    }
  return alphas;
}

}  // namespace

TEST(MarketingCanvas, LivesFromTheLoadingSceneOn) {
  CaptureRun run;
  ASSERT_NE(MTKCanvas::Ins, nullptr);
  // Kept to compare with later: after two scene loads Ins must still be this very object, not a
  // new one built like it.
  MTKCanvas* overlay = MTKCanvas::Ins;
  EXPECT_TRUE(overlay->gameObject()->isPersistent());
  EXPECT_TRUE(overlay->isShowCanvas);
  EXPECT_TRUE(Active("MTKCanvas/Btn_MKT"));
  EXPECT_FALSE(overlay->SettingObj->activeSelf());
  run.Load("Form_Home_reskin_2");
  run.Load(ToString(MiniGame::Quelmar_ios));
  EXPECT_EQ(MTKCanvas::Ins.get(), overlay);
}

TEST(MarketingCanvas, ASecondOverlayTakesOver) {
  CaptureRun run;
  MTKCanvas* first = MTKCanvas::Ins;
  ASSERT_NE(first, nullptr);
  // Builds another overlay while the first is there. Ins must move to the newcomer, which has to
  // be persistent too or it would go with the next scene.
  shell::BuildMarketingCanvas(true);
  ASSERT_NE(MTKCanvas::Ins, nullptr);
  EXPECT_NE(MTKCanvas::Ins.get(), first);
  EXPECT_TRUE(MTKCanvas::Ins->gameObject()->isPersistent());
}

TEST(MarketingCanvas, HidesTheMarkedInterfaceInThisSceneAndTheNext) {
  CaptureRun run;
  run.Load("Form_Home_reskin_2");
  // Without marked elements the loops over the alphas would pass having checked nothing.
  ASSERT_FALSE(MarkedAlphas().empty());
  for (float a : MarkedAlphas()) EXPECT_FLOAT_EQ(a, 1);

  engine::LogCapture log;
  Tap(run.t, "MTKCanvas/Btn_MKT");
  EXPECT_FALSE(MTKCanvas::Ins->isShowCanvas);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Show Canvas: False"));
  // The switch also logs how many marked elements it reached, so the count is compared with the
  // test's own.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::to_string(MarkedAlphas().size())));
  for (float a : MarkedAlphas()) EXPECT_FLOAT_EQ(a, 0);
  EXPECT_TRUE(MTKCanvas::Ins->SettingObj->activeSelf());
  // The hidden buttons still work: the home screen's play button starts the day.
  Tap(run.t, "Canvas/Form_Home/Btn_Play");
  // The tap reached the play button at alpha 0; the scene change it asks for needs these frames to
  // come through.
  run.t.Frames(2);
  EXPECT_EQ(run.t.world.activeSceneName(), "Form_Loading2");

  // Elements of later scenes come up hidden too.
  run.Load(ToString(MiniGame::TugOfWar_Reskin_2));
  for (float a : MarkedAlphas()) EXPECT_FLOAT_EQ(a, 0);
  run.Load("Form_Home_reskin_2");
  // Home is loaded again because it is known to have marks, so the zero alphas that follow are a
  // real check after the scene changes.
  ASSERT_FALSE(MarkedAlphas().empty());
  for (float a : MarkedAlphas()) EXPECT_FLOAT_EQ(a, 0);

  // And back.
  log.Clear();
  // The same button switches back. The log was cleared just before, so the "True" line can only
  // come from this tap.
  Tap(run.t, "MTKCanvas/Btn_MKT");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Show Canvas: True"));
  EXPECT_TRUE(MTKCanvas::Ins->isShowCanvas);
  for (float a : MarkedAlphas()) EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FALSE(MTKCanvas::Ins->SettingObj->activeSelf());
}

TEST(MarketingCanvas, AMarkGetsItsAlphaGroupWhenItHasNone) {
  CaptureRun run;
  run.Load("Form_Home_reskin_2");
  auto* go = engine::GameObject::Create("Extra");
  auto* item = go->AddComponent<MKT_CanvasItem>();
  EXPECT_NE(item->group, nullptr);  // taken the overlay's state when enabled
  EXPECT_FLOAT_EQ(item->group->alpha, 1);
  item->SetStatus(false);
  EXPECT_FLOAT_EQ(item->group->alpha, 0);
  // Switching twice must reuse the group added at the start, not pile up further ones.
  EXPECT_EQ(go->GetComponents<engine::ui::CanvasGroup>().size(), 1u);
  item->SetStatus(true);
  EXPECT_FLOAT_EQ(item->group->alpha, 1);
  // One that is hidden while the overlay hides the marks comes up hidden when it is shown.
  go->SetActive(false);
  // Flips the overlay to hidden while the element is inactive. The element is not reached and
  // keeps alpha 1; it catches up on the next line but one, when becoming active makes it read the
  // overlay's state.
  MTKCanvas::Ins->OnChangeCanvas();
  EXPECT_FLOAT_EQ(item->group->alpha, 1);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(item->group->alpha, 0);
}

// Both fields must be numbers for anything to change, but they are then judged apart: number 9
// names no mini-game, yet its season is still taken. A season below 0 becomes 0 and one above 12
// becomes 12.
TEST(MarketingCanvas, ForcesTheMiniGameAndTheSeason) {
  const struct {
    const char* number;
    const char* season;
    MiniGame levelCheat;  // None: left as it was
    int seasons;          // -1: left as it was
  } table[] = {
      {"0", "2", MiniGame::RedLightGreenLight_reskin, 2},
      {"1", "1", MiniGame::Scene_Tach_Keo, 1},
      {"2", "5", MiniGame::TugOfWar_Reskin_2, 5},
      {"3", "5", MiniGame::Skorvane_ios, 0},  // the arena starts from season count 0
      {"4", "3", MiniGame::Quelmar_ios, 3},
      {"5", "3", MiniGame::SutDat_Reskin, 3},
      {"6", "3", MiniGame::BrenvikAddAsset_reskin, 3},
      {"7", "3", MiniGame::Skorvane_End_ios, 3},
      {"8", "4", MiniGame::Skorvane_dark_ios, 4},
      {"9", "6", MiniGame::None, 6},  // no such number: the season only
      {"-1", "6", MiniGame::None, 6},
      {"2", "-4", MiniGame::TugOfWar_Reskin_2, 0},  // season counts keep to the valid range
      {"2", "40", MiniGame::TugOfWar_Reskin_2, 12},
      {"x", "3", MiniGame::None, -1},  // not a number: nothing
      {"2", "", MiniGame::None, -1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.number) + " / " + row.season);
    CaptureRun run;
    // No row asks for 7, so finding it afterwards shows that the count was left alone.
    run.save().victoryAllCount = 7;
    MTKCanvas* overlay = MTKCanvas::Ins;
    // The first tap opens the settings panel and also hides the interface. The fields are filled
    // after it and read on the tap on Btn_Select.
    Tap(run.t, "MTKCanvas/Btn_MKT");
    ASSERT_TRUE(overlay->SettingObj->activeSelf());
    overlay->txtLvID->SetText(row.number);
    overlay->txtsession->SetText(row.season);
    Tap(run.t, "MTKCanvas/SettingObj/Face/Btn_Select");
    EXPECT_EQ(GameManager::ins->levelCheat, row.levelCheat);
    EXPECT_EQ(run.save().victoryAllCount, row.seasons < 0 ? 7 : row.seasons);
    // The panel closes for every row, also for those whose input changed nothing.
    EXPECT_FALSE(overlay->SettingObj->activeSelf());
  }
}

// The forced mini-game has to hold on the first day, in the middle and late in the season, where
// the normal list would go by the day. The season count still matters: number 3 sets it to 0, and
// that turns the arena into the dark one.
TEST(MarketingCanvas, TheForcedMiniGamePlaysEveryDay) {
  const struct {
    const char* number;
    const char* season;
    MiniGame played;
    int seasons;
  } table[] = {
      {"8", "4", MiniGame::Skorvane_dark_ios, 4},
      {"3", "5", MiniGame::Skorvane_dark_ios, 0},  // the arena with season count 0 is the dark one
      {"4", "1", MiniGame::Quelmar_ios, 1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.number);
    CaptureRun run;
    MTKCanvas* overlay = MTKCanvas::Ins;
    Tap(run.t, "MTKCanvas/Btn_MKT");
    overlay->txtLvID->SetText(row.number);
    overlay->txtsession->SetText(row.season);
    Tap(run.t, "MTKCanvas/SettingObj/Face/Btn_Select");
    for (int day : {0, 5, 9}) {
      SCOPED_TRACE(day);
      run.save().level = day;
      run.Load("Form_Home_reskin_2");
      // The label is hidden while the count is 0, so there is no text to compare in that row.
      if (row.seasons > 0)
        EXPECT_EQ(engine::GameObject::Find("txt_Season")->GetComponent<engine::ui::Text>()->text,
                  "(Season " + std::to_string(row.seasons + 1) + ")");
      Tap(run.t, "Canvas/Form_Home/Btn_Play");
      run.t.Frames(2);
      EXPECT_EQ(GameManager::ins->formGamePlay, row.played);
      EXPECT_EQ(GameManager::ins->levelMinigame, row.seasons);
      // By now only the loading scene is open, with the choice already stored in formGamePlay; the
      // wait lets it go on to the game itself.
      run.t.Seconds(2.5);
      EXPECT_EQ(run.t.world.activeSceneName(), ToString(row.played));
    }
  }
}

TEST(MarketingCanvas, ItsFieldsAreEmptiedWhenItIsEnabled) {
  CaptureRun run;
  MTKCanvas* overlay = MTKCanvas::Ins;
  overlay->txtLvID->SetText("5");
  overlay->txtsession->SetText("2");
  // Switching the object off and on runs its enabling step again on the same overlay, without a
  // new scene or a rebuild.
  overlay->gameObject()->SetActive(false);
  overlay->gameObject()->SetActive(true);
  EXPECT_EQ(overlay->txtLvID->text(), "");
  EXPECT_EQ(overlay->txtsession->text(), "");
}

TEST(MarketingCanvas, OutsideAMarketingBuildItCannotBeOpened) {
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  // No build.json is written here, unlike in CaptureRun. The overlay is still built, but its
  // button is inactive, so neither the panel nor the hiding can be reached by tapping.
  ASSERT_NE(loadingtest::StartLoading(t), nullptr);
  ASSERT_NE(MTKCanvas::Ins, nullptr);
  EXPECT_FALSE(Active("MTKCanvas/Btn_MKT"));
  EXPECT_FALSE(MTKCanvas::Ins->SettingObj->activeSelf());
  EXPECT_TRUE(MTKCanvas::Ins->isShowCanvas);
}
