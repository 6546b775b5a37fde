/*
 * Loads a mini-game scene built with the shell kit and checks what comes of it: the hub and form
 * it wires up, where the run goes when the scene is opened directly, the panel's slide and the
 * click sound. RegisterKitScene stores a builder that runs when the world loads the scene and
 * hands its objects back through a Built. Registration therefore comes before LoadSceneNow, and
 * the pointers in Built are of use after it.
 */
#include <gtest/gtest.h>

#include "core/hub/IRedLightGreenLight.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;

// A race as the red-light game will give one, reached by the shell through its interface.
class TestRace : public IRedLightGreenLight {
 public:
  int paused = 0, resumed = 0, reborn = 0;
  void PauseSounds() override { ++paused; }
  void ResumeSounds() override { ++resumed; }
  void RebornPlayer() override { ++reborn; }
  // A fixed number, so a test can tell that the call through the interface arrived here.
  int DollTurn() const override { return 7; }
};

// Filled by the scene builder, so panel and race stay null until the scene is loaded.
struct Built {
  shell::MiniGameScene scene;
  engine::GameObject* panel = nullptr;
  TestRace* race = nullptr;
};

// A mini-game scene made with the kit: one panel sliding in and a race.
void RegisterKitScene(Built* out, shell::MiniGameSceneOptions options) {
  // The lambda keeps the pointer out and its own copy of options, so the Built must still exist
  // when the scene is loaded.
  engine::SceneRegistry::Register(ToString(MiniGame::RedLightGreenLight_reskin), 3, [out, options] {
    out->scene = shell::BeginMiniGameScene(MiniGame::RedLightGreenLight_reskin, options);
    out->panel = shell::MakeRect("Panel", out->scene.ui, Vector2(0, 300), Vector2(400, 200), Vector2(0.5f, 0));
    // The panel was made at its resting place, 300 up, and the slide brings it back there from
    // below.
    shell::SlideIn(out->scene.form, out->panel, Vector2(0, -900));
    out->race = engine::GameObject::Create("Race")->AddComponent<TestRace>();
    out->scene.form->redLightGreenLight = out->race;
  });
  // A bare scene with one marker object, enough for the kit to have somewhere to go when it leaves
  // for loading.
  engine::SceneRegistry::Register("Form_Loading", 0, [] { engine::GameObject::Create("LoadingMarker"); });
}

}  // namespace

TEST(MiniGameKit, BuildsTheHubAndTheGamePlayFormUnderTheFormCanvas) {
  test::TestWorld t;
  Built b;
  // Lets the scene run alone. Otherwise the run would leave for Form_Loading and the form under
  // test would go with it.
  RegisterKitScene(&b, {.isNoChangeLoading = true});
  ASSERT_TRUE(t.world.LoadSceneNow("RedLightGreenLight_reskin"));
  t.Frames(1);
  Form_GamePlay* form = b.scene.form;
  ASSERT_NE(form, nullptr);
  // Found by its path, which shows that the form sits directly under Canvas and bears the scene's
  // name.
  EXPECT_EQ(engine::GameObject::Find("Canvas/RedLightGreenLight_reskin"), form->gameObject());
  EXPECT_EQ(b.scene.ui, form->transform());
  EXPECT_EQ(form->idForm, FormUI::RedLightGreenLight);
  EXPECT_EQ(form->miniGame, MiniGame::RedLightGreenLight_reskin);
  ASSERT_NE(SceneManager::ins, nullptr);
  EXPECT_EQ(SceneManager::ins.get(), b.scene.hub.hub);
  EXPECT_EQ(SceneManager::ins->form_GamePlay.get(), form);
  EXPECT_EQ(SceneManager::ins->formCurrent.get(), form);

  // The shell reaches the race through its interface, typed.
  IRedLightGreenLight* race = SceneManager::ins->form_GamePlay->redLightGreenLight;
  ASSERT_NE(race, nullptr);
  race->PauseSounds();
  race->RebornPlayer();
  EXPECT_EQ(b.race->paused, 1);
  EXPECT_EQ(b.race->reborn, 1);
  EXPECT_EQ(race->DollTurn(), 7);
  // The form's reference does not keep the race alive, and it reads as empty once the race's
  // object is destroyed.
  engine::DestroyImmediate(b.race->gameObject());
  EXPECT_FALSE(form->redLightGreenLight);
}

TEST(MiniGameKit, OpenedDirectlyGoesToLoadingUnlessItMayRunAlone) {
  struct Case {
    bool isNoChangeLoading;
    const char* scene;  // where the run is after a while
    // Whether GameManager exists at the end. The marker scene creates none, so it stays null after
    // the move to loading.
    bool root;
  } cases[] = {{false, "Form_Loading", false}, {true, "RedLightGreenLight_reskin", true}};
  for (const Case& c : cases) {
    test::TestWorld t;
    Built b;
    RegisterKitScene(&b, {.isNoChangeLoading = c.isNoChangeLoading});
    ASSERT_TRUE(t.world.LoadSceneNow("RedLightGreenLight_reskin"));
    t.Frames(5);
    EXPECT_EQ(t.world.activeSceneName(), c.scene) << c.isNoChangeLoading;
    EXPECT_EQ(GameManager::ins != nullptr, c.root) << c.isNoChangeLoading;
  }
}

TEST(MiniGameKit, PanelsSlideInAsTheFormOpensAndTheClickSounds) {
  test::TestWorld t;
  Built b;
  RegisterKitScene(&b, {.isNoChangeLoading = true});
  ASSERT_TRUE(t.world.LoadSceneNow("RedLightGreenLight_reskin"));
  t.Frames(1);
  auto* rt = static_cast<engine::ui::RectTransform*>(b.panel->transform());
  // One SlideIn call gives one entry on the form, and its tween belongs to the panel.
  ASSERT_EQ(b.scene.form->twn_Pos.size(), 1u);
  EXPECT_EQ(b.scene.form->twn_Pos[0]->gameObject(), b.panel);
  EXPECT_LT(rt->anchoredPosition().y, 0);  // still below the screen's edge
  // The hub shows the form once the start-up wait (and the wait for an app-open advert) is
  // over; the panel has slid up into place by then.
  t.Seconds(9);
  EXPECT_TRUE(b.scene.form->isOpened);
  EXPECT_NEAR(rt->anchoredPosition().y, 300, 0.5f);
  EXPECT_NEAR(rt->anchoredPosition().x, 0, 0.5f);

  auto* click = GameManager::ins->soundManager->sound_Click->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(click, nullptr);
  // Silent beforehand, so the sound heard after PlayClick is the one it started.
  EXPECT_FALSE(click->isPlaying());
  shell::PlayClick();
  t.Frames(1);
  EXPECT_TRUE(click->isPlaying());
}

TEST(MiniGameKit, EachMiniGameHasItsOwnFormId) {
  // Written out by hand because the names do not always match: SutDat_Reskin gives
  // Gameplay_Sut_Dat and TugOfWar_Reskin_2 gives TugOfWar.
  const std::pair<MiniGame, FormUI> table[] = {
      {MiniGame::RedLightGreenLight_reskin, FormUI::RedLightGreenLight},
      {MiniGame::Scene_Tach_Keo, FormUI::Scene_Tach_Keo},
      {MiniGame::TugOfWar_Reskin_2, FormUI::TugOfWar},
      {MiniGame::Skorvane_ios, FormUI::Skorvane},
      {MiniGame::Quelmar_ios, FormUI::Quelmar},
      {MiniGame::SutDat_Reskin, FormUI::Gameplay_Sut_Dat},
      {MiniGame::BrenvikAddAsset_reskin, FormUI::BrenvikAddAsset},
      {MiniGame::Skorvane_End_ios, FormUI::Skorvane_End},
      {MiniGame::Skorvane_dark_ios, FormUI::Skorvane_dark},
      {MiniGame::Scene_PerfectMatch, FormUI::Scene_PerfectMatch},
      {MiniGame::Scene_TeamUp1, FormUI::Scene_TeamUp1},
      {MiniGame::BrenvikBothPlayMode, FormUI::BrenvikBothPlayMode},
      {MiniGame::None, FormUI::None},
  };
  for (auto [game, form] : table) EXPECT_EQ(shell::FormOf(game), form) << ToString(game);
}
