/*
 * Tests forms, popups and the game-play form inside small shell scenes. A scene builder is
 * registered under a name, and loading that name builds the hub and hands the created objects back
 * through a pointer. The tests then show and close things through the hub and let time pass, so
 * that slides and scene changes can finish before positions and scene names are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/HubTestScenes.h"
#include "core/hub/Form_GamePlay.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "support/TestWorld.h"

using hubtest::Shell;
using hubtest::ShellOptions;
using hubtest::TestPopup;

namespace {

struct FormRig {
  test::TestWorld t;
  Shell s;
  explicit FormRig(ShellOptions options = {}) {
    // The scene receives the address of s, so the pointers in the shell are usable only after the
    // load below, and the rig has to stay where it was built.
    hubtest::RegisterShellScene("FormTest_A", &s, options);
    t.world.LoadSceneNow("FormTest_A");
    t.Frames(1);
  }
};

TEST(FormBaseFormTest, OnClosedRunsOnceAndAFormsShowDropsIt) {
  FormRig r;
  int formRuns = 0, popupRuns = 0;
  FormBase* form = r.s.form;
  form->OnClosed = [&] { ++formRuns; };
  form->Show();  // dropped: set before showing
  form->Close();
  EXPECT_EQ(formRuns, 0);
  form->OnClosed = [&] { ++formRuns; };
  // The first Close runs the action and drops it, so the second finds nothing to run.
  form->Close();
  form->Close();
  EXPECT_EQ(formRuns, 1);
  EXPECT_FALSE(form->isOpened);
  EXPECT_TRUE(form->gameObject()->activeSelf());  // a closed form stays on screen

  r.s.h.hub->ShowPopup_Settings();
  PopupBase* popup = r.s.h.hub->popup_Settings;
  popup->OnClosed = [&] {
    ++popupRuns;
    popup->Close(true);  // closing again from inside does not run it twice
  };
  popup->Close(true);
  popup->Close(true);
  EXPECT_EQ(popupRuns, 1);
  // A popup keeps an action set before it shows.
  popup->OnClosed = [&] { ++popupRuns; };
  r.s.h.hub->ShowPopup_Settings();
  // The argument only decides about the form behind the popup; the action runs for false as well
  // as for true.
  popup->Close(false);
  EXPECT_EQ(popupRuns, 2);
}

TEST(FormBaseFormTest, ShowingAndClosingAreTraced) {
  FormRig r;
  std::vector<std::string> events;
  int sink = engine::Trace::AddSink([&](std::string_view e, const nlohmann::ordered_json& f) {
    // Name and id go into one string, so the comparison at the end checks the order of the events
    // as well as their content.
    events.push_back(std::string(e) + " " + f.value("id", ""));
  });
  r.s.h.hub->ShowPopup_Rate();
  r.s.h.hub->popup_Rate->Close(true);
  r.s.form->Show();
  // The sink holds a reference to the local events vector, so it has to be removed before the test
  // returns.
  engine::Trace::RemoveSink(sink);
  EXPECT_EQ(events, (std::vector<std::string>{"popup_shown Popup_Rate", "popup_closed Popup_Rate",
                                              "form_shown Form_Home_reskin_2"}));
}

// A form whose one element slides between off screen (-1000, 0) and on screen (0, 0).
struct SlidingForm {
  engine::Transform* element = nullptr;
  explicit SlidingForm(FormRig& r) {
    engine::GameObject* go = engine::ui::CreateUIObject("Panel", r.s.form->transform());
    auto* tween = go->AddComponent<engine::TweenPosition>();
    tween->from = engine::Vector3(-1000, 0, 0);
    tween->to = engine::Vector3(0, 0, 0);
    tween->duration = 0.3f;
    // The hub moves a form through this list, so the element slides with the form only once its
    // tween is in it.
    r.s.form->twn_Pos.push_back(tween);
    element = go->transform();
    tween->PlayForward();
    // 0.5 s is longer than the tween's 0.3 s, so the element rests at 0 when a test begins.
    r.t.Seconds(0.5);
  }
  float x() const { return element->localPosition().x; }
};

TEST(FormBaseFormTest, PopupsSlideTheFormOutAndBackUnlessTheyLeaveItAlone) {
  struct Case {
    const char* what;
    bool hire;
    bool showUIForm;
    // Where the element rests after the popup has opened, and after it has closed. A popup that
    // leaves the form alone gives 0 for both, whatever showUIForm says; otherwise showUIForm
    // decides whether the form comes back from -1000.
    float xOpen;
    float xClosed;
  };
  const Case cases[] = {
      {"plain popup", false, true, -1000, 0},
      {"closed without the form", false, false, -1000, -1000},
      {"leaves the form alone", true, true, 0, 0},
      {"leaves the form alone, closed without it", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    FormRig r;
    SlidingForm form(r);
    ASSERT_NEAR(form.x(), 0, 1e-3f) << c.what;
    // Popup_WinAll is the test root's popup that leaves the form alone.
    if (c.hire) r.s.h.hub->ShowPopup_WinAll();
    else r.s.h.hub->ShowPopup_Settings();
    PopupBase* popup = c.hire ? r.s.h.hub->popup_WinAll.get() : r.s.h.hub->popup_Settings.get();
    ASSERT_EQ(popup->isHireUIForm, c.hire);
    r.t.Seconds(0.5);
    EXPECT_NEAR(form.x(), c.xOpen, 1e-3f) << c.what;
    popup->Close(c.showUIForm);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.what;
    EXPECT_FALSE(popup->isOpened) << c.what;
    r.t.Seconds(0.5);
    EXPECT_NEAR(form.x(), c.xClosed, 1e-3f) << c.what;
  }
}

TEST(FormBaseFormTest, HideFormPlaysEveryTweenOfTheCurrentForm) {
  FormRig r;
  // Two elements are used so that a hub moving only the first tween of the list would fail.
  SlidingForm a(r), b(r);
  r.s.form->twn_Pos.push_back(nullptr);  // a destroyed element is skipped
  r.s.h.hub->HideForm(true, false);
  r.t.Seconds(0.5);
  EXPECT_NEAR(a.x(), -1000, 1e-3f);
  EXPECT_NEAR(b.x(), -1000, 1e-3f);
  r.s.h.hub->HideForm(false, true);
  r.t.Seconds(0.5);
  EXPECT_NEAR(a.x(), 0, 1e-3f);
  EXPECT_NEAR(b.x(), 0, 1e-3f);
}

// ---- the game-play form ----

struct GamePlayScene {
  Shell s;
  Form_GamePlay* form = nullptr;
};

// Registers a scene holding a hub and a game-play form, with or without the root. Nothing is built
// until the scene is loaded, and only then is out filled. The builder keeps the bare pointer, so
// out must still exist at that moment.
void RegisterGamePlayScene(const std::string& name, GamePlayScene* out, bool withRoot, bool isNoChangeLoading,
                           bool isHideUI = false) {
  engine::SceneRegistry::Register(name, 700, [=] {
    ShellOptions o;
    o.withRoot = withRoot;
    o.withForm = false;
    o.editRoot = [isHideUI](GameManager& g) { g.isHideUI = isHideUI; };
    // The form is added and its ids, its flag and the hub's links are set within one batch, so the
    // form starts up with them in place.
    engine::World::current()->BeginBatch();
    out->s = hubtest::BuildShell(o);
    engine::GameObject* go = engine::ui::CreateUIObject("Form_GamePlay", out->s.h.formCanvas->transform());
    out->form = go->AddComponent<Form_GamePlay>();
    out->form->idForm = FormUI::Scene_Tach_Keo;
    out->form->miniGame = MiniGame::Scene_Tach_Keo;
    out->form->isNoChangeLoading = isNoChangeLoading;
    out->s.h.hub->formCurrent = out->form;
    out->s.h.hub->form_GamePlay = out->form;
    engine::World::current()->EndBatch();
  });
}

TEST(FormBaseFormTest, AMiniGameOpenedWithoutTheRootRestartsTheApp) {
  struct Case {
    bool isNoChangeLoading;
    const char* sceneAfter;
  };
  // Without the root the form sends the app to Form_Loading, unless isNoChangeLoading is set, in
  // which case the scene stays as it is.
  const Case cases[] = {{false, "Form_Loading"}, {true, "Scene_Tach_Keo"}};
  for (const Case& c : cases) {
    test::TestWorld t;
    engine::SceneRegistry::Register("Form_Loading", 0, [] { engine::GameObject::Create("LoadingMarker"); });
    GamePlayScene g;
    RegisterGamePlayScene("Scene_Tach_Keo", &g, false, c.isNoChangeLoading);
    t.world.LoadSceneNow("Scene_Tach_Keo");
    Form_GamePlay* form = g.form;
    // Checked before any frame runs, because the restart replaces this scene and the hub and form
    // would then be gone.
    if (!c.isNoChangeLoading) {
      EXPECT_TRUE(g.s.h.hub->isBlockerShowing());
      EXPECT_FALSE(form->isOpened);
    }
    t.Frames(3);
    EXPECT_EQ(t.world.activeSceneName(), c.sceneAfter) << c.isNoChangeLoading;
    if (c.isNoChangeLoading) {
      EXPECT_FALSE(form->isOpened);  // nobody shows it without the root
      EXPECT_TRUE(form->gameObject()->activeInHierarchy());
    }
  }
}

TEST(FormBaseFormTest, AMiniGameWithoutAHubStillRestartsTheApp) {
  test::TestWorld t;
  engine::SceneRegistry::Register("Form_Loading", 0, [] { engine::GameObject::Create("LoadingMarker"); });
  engine::SceneRegistry::Register("FormTest_NoHub", 701, [] {
    // No hub, no root and a form left at its defaults: the restart must not depend on a hub being
    // there to block input.
    engine::GameObject::Create("Form_GamePlay")->AddComponent<Form_GamePlay>();
  });
  t.world.LoadSceneNow("FormTest_NoHub");
  t.Frames(2);
  EXPECT_EQ(t.world.activeSceneName(), "Form_Loading");
}

TEST(FormBaseFormTest, ShowingTheGamePlayFormSilencesTheMenuMusicAndMayHideTheInterface) {
  // The music component on the root is switched off in both rounds. Only the transparency of the
  // form canvas follows isHideUI: alpha 0 when it is set, otherwise 1.
  for (bool isHideUI : {false, true}) {
    test::TestWorld t;
    GamePlayScene g;
    RegisterGamePlayScene("Scene_Tach_Keo", &g, true, false, isHideUI);
    t.world.LoadSceneNow("Scene_Tach_Keo");
    t.Frames(1);
    EXPECT_TRUE(g.form->isOpened);
    auto* music = g.s.root->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->enabled()) << isHideUI;
    EXPECT_EQ(g.s.h.formGroup->alpha, isHideUI ? 0.0f : 1.0f);
  }
}

}  // namespace
