// What a player reads on the shell's screens: every label stands out from what it is drawn on,
// and the loading dots do not push their word about.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/SceneManager.h"
#include "core/loading/Loading.h"
#include "core/root/GameManager.h"
#include "core/scenes/ShellCatalogue.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/MTKCanvas.h"

using loadingtest::AdStandIn;

namespace {

// The path of an object from its root, for messages.
std::string PathOf(engine::GameObject* go) {
  std::string path = go->name;
  for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

// The colour of the nearest solid picture under a label, or nothing when the label stands on
// a see-through one (over the 3D scene, which no colour check can judge).
std::optional<engine::Color> Background(engine::GameObject* go) {
  for (engine::Transform* t = go->transform(); t; t = t->parent()) {
    auto* image = t->gameObject()->GetComponent<engine::ui::Image>();
    if (!image) continue;
    engine::Color c = image->color;
    if (image->sprite) c = c * image->sprite->color;
    if (c.a <= 0.01f) continue;  // an invisible hit area
    if (c.a < 0.8f) return std::nullopt;
    return c;
  }
  return std::nullopt;
}

// Every label and every picture's own caption in the world, hidden ones too.
void ExpectLegible(engine::World& world, const std::string& screen) {
  SCOPED_TRACE(screen);
  int checked = 0;
  for (engine::GameObject* root : world.roots()) {
    for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>(true)) {
      if (text->text.empty()) continue;
      auto back = Background(text->gameObject());
      if (!back) continue;
      ++checked;
      EXPECT_GE(shell::ContrastRatio(text->color, *back), shell::kMinLabelContrast)
          << PathOf(text->gameObject()) << " \"" << text->text << "\"";
    }
    for (engine::ui::Image* image : root->GetComponentsInChildren<engine::ui::Image>(true)) {
      if (!image->sprite || image->sprite->label.empty()) continue;
      ++checked;
      EXPECT_GE(shell::ContrastRatio(image->sprite->labelColor, image->color * image->sprite->color),
                shell::kMinLabelContrast)
          << PathOf(image->gameObject()) << " \"" << image->sprite->label << "\"";
    }
  }
  EXPECT_GT(checked, 0);
}

struct RunWorld {
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
};

TEST(ScreenLegibility, EveryLabelReadsOnItsBackground) {
  RunWorld w;
  ASSERT_NE(loadingtest::StartLoading(w.t), nullptr);
  ExpectLegible(w.t.world, "Form_Loading");
  std::vector<std::string> scenes = {"Form_Loading2", "Form_Home_reskin_2"};
  for (MiniGame g : kEveryMiniGame)
    if (g != MiniGame::None) scenes.push_back(ToString(g));
  for (const std::string& scene : scenes) {
    ASSERT_TRUE(w.t.world.LoadSceneNow(scene));
    w.t.Seconds(0.6);
    ExpectLegible(w.t.world, scene);
  }
  // The popups, opened over the home screen.
  ASSERT_TRUE(w.t.world.LoadSceneNow("Form_Home_reskin_2"));
  w.t.Seconds(0.6);
  SceneManager* hub = SceneManager::ins;
  ASSERT_NE(hub, nullptr);
  for (void (SceneManager::*open)() : {&SceneManager::ShowPopup_Rate, &SceneManager::ShowPopup_Settings,
                                       &SceneManager::ShowPopup_Skin, &SceneManager::ShowPopup_Offer,
                                       &SceneManager::ShowPopup_WinAll, &SceneManager::ShowPopup_Minigame})
    (hub->*open)();
  hub->ShowPopup_Revive([] {}, [] {});
  hub->ShowPopup_EndGame(true, false);
  w.t.Frames(1);
  ExpectLegible(w.t.world, "popups");
}

TEST(ScreenLegibility, TheMarketingToolsRead) {
  RunWorld w;
  std::ofstream(w.t.dir.path() / "build.json") << R"({"marketing": true})";
  ASSERT_NE(loadingtest::StartLoading(w.t), nullptr);
  ASSERT_TRUE(w.t.world.LoadSceneNow("Form_Home_reskin_2"));
  w.t.Seconds(0.6);
  ASSERT_NE(SceneManager::ins, nullptr);
  SceneManager::ins->ShowPopup_Settings();
  MTKCanvas::Ins->SettingObj->SetActive(true);
  w.t.Frames(1);
  ExpectLegible(w.t.world, "marketing");
}

TEST(ScreenLegibility, EveryPreviewPictureAndTheNeutralOneRead) {
  shell::RegisterShellSprites();
  std::vector<const engine::Sprite*> pictures = shell::PreviewPictures();
  pictures.push_back(shell::NextGamePicture());
  for (const engine::Sprite* s : pictures) {
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE(s->name);
    EXPECT_GE(shell::ContrastRatio(s->labelColor, s->color), shell::kMinLabelContrast);
  }
}

TEST(ScreenLegibility, ContrastRatioFollowsLuminance) {
  using engine::Color;
  EXPECT_NEAR(shell::ContrastRatio(Color(1, 1, 1), Color(0, 0, 0)), 21.0f, 0.01f);
  EXPECT_NEAR(shell::ContrastRatio(Color(0, 0, 0), Color(1, 1, 1)), 21.0f, 0.01f);
  EXPECT_NEAR(shell::ContrastRatio(Color(0.5f, 0.2f, 0.9f), Color(0.5f, 0.2f, 0.9f)), 1.0f, 1e-5f);
  // White on a pale blue and on yellow: the unreadable pairs.
  EXPECT_LT(shell::ContrastRatio(Color(1, 1, 1), Color(0.70f, 0.86f, 1.0f)), 2.0f);
  EXPECT_LT(shell::ContrastRatio(Color(1, 0.9f, 0.2f), Color(0.9f, 0.72f, 0.2f)), 1.5f);
  EXPECT_EQ(shell::LegibleOn(Color(0.70f, 0.86f, 1.0f)).r, shell::palette::ink.r);
  EXPECT_EQ(shell::LegibleOn(Color(0.1f, 0.1f, 0.4f)).r, shell::palette::white.r);
}

// Days without a preview of their own leave the card as the scene built it: a picture that
// names no game, not day one's.
TEST(TransitCard, ADayWithoutAPreviewShowsTheNeutralPicture) {
  struct Case {
    MiniGame game;
    std::string picture;  // the sprite's name
  };
  const Case cases[] = {
      {MiniGame::Scene_TeamUp1, "demo_next"},
      {MiniGame::BrenvikBothPlayMode, "demo_next"},
      {MiniGame::RedLightGreenLight_reskin, "demo_RedLightGreenLight_reskin"},
      {MiniGame::SutDat_Reskin, "demo_SutDat_Reskin"},
  };
  RunWorld w;
  ASSERT_NE(loadingtest::StartLoading(w.t), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.game));
    GameManager::ins->formGamePlay = c.game;
    ASSERT_TRUE(w.t.world.LoadSceneNow("Form_Loading2"));
    w.t.Frames(2);
    auto* card = engine::GameObject::Find("Canvas/Form_Loading2/DemoFrame/Face/Img");
    ASSERT_NE(card, nullptr);
    auto* image = card->GetComponent<engine::ui::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, c.picture);
  }
  const engine::Sprite* neutral = shell::NextGamePicture();
  for (MiniGame g : kEveryMiniGame)
    EXPECT_EQ(neutral->label.find(shell::DisplayName(g)), std::string::npos) << ToString(g);
}

// The dots change every quarter second; the word must keep its place.
TEST(ScreenLegibility, LoadingDotsKeepTheirWordStill) {
  RunWorld w;
  app::RegisterGameScenes(app::ServiceObjects::Without);
  for (const char* scene : {"Form_Loading", "Form_Loading2"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(w.t.world.LoadSceneNow(scene));
    w.t.Frames(2);
    int found = 0;
    for (engine::GameObject* root : w.t.world.roots())
      for (Loading* dots : root->GetComponentsInChildren<Loading>(true)) {
        auto* text = dots->GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        ++found;
        const auto a = text->alignment;
        EXPECT_TRUE(a == engine::ui::TextAnchor::MiddleLeft || a == engine::ui::TextAnchor::UpperLeft ||
                    a == engine::ui::TextAnchor::LowerLeft)
            << PathOf(text->gameObject());
      }
    EXPECT_GT(found, 0);
  }
}

}  // namespace
