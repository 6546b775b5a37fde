#include "meta/scenes/PlaceholderScenes.h"

#include "core/loading/DemoMinigame.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/Form_HomePlaceholder.h"
#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/anim/Animator.h"
#include "meta/scenes/CharacterBuilder.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The player's own figure, standing on the stage.
void PlayerOnStage(Color sky, Color floor) {
  MakeCamera(Vector3(0, 1.3f, -4.6f), Vector3(0, 1.0f, 0), sky);
  MakeSun();
  MakeFloor(Vector3(0, -0.25f, 4), Vector3(30, 0.5f, 30), floor, "checker");
  meta::CharacterOptions o;
  o.name = "MyPlayer";
  o.isUser = true;
  o.position = Vector3(0, 0, 0.4f);
  meta::Character c = meta::BuildCharacter(nullptr, o);
  c.humanoid->animator()->SetBool("Idle", true);
}

}  // namespace

void BuildHomePlaceholderScene() {
  RegisterShellSprites();
  HubObjects h = BuildHubObjects();
  PlayerOnStage(palette::sky, Color(0.55f, 0.75f, 0.98f));
  engine::GameObject* root = MakeLayer("Form_Home", h.formCanvas->transform());
  auto* form = root->AddComponent<Form_HomePlaceholder>();
  form->idForm = FormUI::Form_Home_reskin_2;
  h.hub->formCurrent = form;
  engine::Transform* r = root->transform();
  engine::Ref<Form_HomePlaceholder> self(form);

  auto* badge = MakePanel("LogoBadge", r, Vector2(0, -230), Vector2(860, 210), palette::white, "ui_pill",
                          Vector2(0.5f, 1));
  MakeLabel("Title", badge->transform(), "TOLLIVEX", 140, palette::title, Vector2(0, 6), Vector2(840, 200));
  auto* note = MakePanel("Note", r, Vector2(0, -470), Vector2(860, 150), palette::panel, "ui_panel", Vector2(0.5f, 1));
  MakeLabel("Text", note->transform(), "The home screen is not built yet.", 46, palette::ink, Vector2(0, 0),
            Vector2(820, 140));
  auto* play = MakeButton("Btn_Play", r, "PLAY", Vector2(0, 260), Vector2(620, 200), palette::green, [self] {
    if (self) self->Btn_Play();
  }, 100, Vector2(0.5f, 0));
  SlideIn(form, PanelObject(badge), Vector2(0, 700));
  SlideIn(form, PanelObject(note), Vector2(0, 700));
  SlideIn(form, play->gameObject(), Vector2(0, -700));
}

void BuildMiniGamePlaceholderScene(MiniGame game) {
  RegisterShellSprites();
  const Color tint = [&] {
    auto picture = DemoMinigame::PictureOf(game);
    auto pictures = PreviewPictures();
    if (picture && *picture < static_cast<int>(pictures.size()) && pictures[static_cast<std::size_t>(*picture)])
      return pictures[static_cast<std::size_t>(*picture)]->color;
    return palette::blue;
  }();
  MiniGameScene scene = BeginMiniGameScene(game);
  PlayerOnStage(Color::Lerp(tint, palette::white, 0.5f), Color::Lerp(tint, palette::white, 0.2f));
  Form_GamePlay* form = scene.form;
  engine::Transform* r = scene.ui;

  auto* ribbon = MakePanel("Ribbon", r, Vector2(0, -220), Vector2(900, 160), tint, "ui_pill", Vector2(0.5f, 1));
  MakeLabel("Title", ribbon->transform(), DisplayName(game), 76, LegibleOn(tint), Vector2(0, 4), Vector2(880, 150));
  auto* note = MakePanel("Note", r, Vector2(0, -450), Vector2(860, 150), palette::panel, "ui_panel", Vector2(0.5f, 1));
  MakeLabel("Text", note->transform(), "This mini-game is not built yet.", 46, palette::ink, Vector2(0, 0),
            Vector2(820, 140));

  auto* win = MakeButton("Btn_Win", r, "Win", Vector2(-220, 420), Vector2(400, 170), palette::green, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(true, false);
  }, 80, Vector2(0.5f, 0));
  auto* lose = MakeButton("Btn_Lose", r, "Lose", Vector2(220, 420), Vector2(400, 170), palette::pink, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(false, false);
  }, 80, Vector2(0.5f, 0));
  auto* home = MakeButton("Btn_Home", r, "Home", Vector2(0, 200), Vector2(400, 140), palette::blue, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Home_reskin_2", 0);
  }, 64, Vector2(0.5f, 0));
  SlideIn(form, PanelObject(ribbon), Vector2(0, 700));
  SlideIn(form, PanelObject(note), Vector2(0, 700));
  for (engine::ui::Button* b : {win, lose, home}) SlideIn(form, b->gameObject(), Vector2(0, -900));
}

}  // namespace shell
