#include "meta/scenes/PlaceholderScenes.h"

#include "core/loading/DemoMinigame.h"
#include "core/hub/Form_GamePlay.h"
#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/anim/Animator.h"
#include "meta/MKT_CanvasItem.h"
#include "meta/MiniGamePlaceholder.h"
#include "meta/scenes/CharacterBuilder.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The player's own figure, standing on the stage.
engine::Animator* PlayerOnStage(Color sky, Color floor) {
  MakeCamera(Vector3(0, 1.3f, -4.6f), Vector3(0, 1.0f, 0), sky);
  MakeSun();
  MakeFloor(Vector3(0, -0.25f, 4), Vector3(30, 0.5f, 30), floor, "checker");
  meta::CharacterOptions o;
  o.name = "MyPlayer";
  o.isUser = true;
  o.position = Vector3(0, 0, 0.4f);
  meta::Character c = meta::BuildCharacter(nullptr, o);
  // The figure is set to idle at once, and the same animator is returned so that the placeholder
  // component can drive it later.
  c.humanoid->animator()->SetBool("Idle", true);
  return c.humanoid->animator();
}

}  // namespace

void BuildMiniGamePlaceholderScene(MiniGame game) {
  RegisterShellSprites();
  // The tint falls back to blue when the game has no picture, when its index lies past the end of
  // the list, or when that entry is empty.
  const Color tint = [&] {
    auto picture = DemoMinigame::PictureOf(game);
    auto pictures = PreviewPictures();
    if (picture && *picture < static_cast<int>(pictures.size()) && pictures[static_cast<std::size_t>(*picture)])
      return pictures[static_cast<std::size_t>(*picture)]->color;
    return palette::blue;
  }();
  MiniGameScene scene = BeginMiniGameScene(game);
  // The sky is mixed halfway to white and the floor only a fifth, so the floor stays the stronger
  // colour. A channel of 0.4 becomes 0.7 in the sky and 0.52 on the floor.
  engine::Animator* anim =
      PlayerOnStage(Color::Lerp(tint, palette::white, 0.5f), Color::Lerp(tint, palette::white, 0.2f));
  Form_GamePlay* form = scene.form;
  engine::Transform* r = scene.ui;
  auto* play = form->gameObject()->AddComponent<MiniGamePlaceholder>();
  // Reviving is allowed in every game but this one. The flag is set here, before any button can be
  // pressed.
  play->canRevive = game != MiniGame::TugOfWar_Reskin_2;
  play->anim = anim;
  engine::Ref<MiniGamePlaceholder> self(play);

  auto* ribbon = MakePanel("Ribbon", r, Vector2(0, -220), Vector2(900, 160), tint, "ui_pill", Vector2(0.5f, 1));
  MakeLabel("Title", ribbon->transform(), DisplayName(game), 76, LegibleOn(tint), Vector2(0, 4), Vector2(880, 150));
  auto* note = MakePanel("Note", r, Vector2(0, -450), Vector2(860, 150), palette::panel, "ui_panel", Vector2(0.5f, 1));
  MakeLabel("Text", note->transform(), "This mini-game is not built yet.", 46, palette::ink, Vector2(0, 28),
            Vector2(820, 70));
  play->txt_Status = MakeLabel("txt_Status", note->transform(), "Playing", 40, palette::title, Vector2(-120, -34),
                               Vector2(500, 60));
  play->txt_Clock = MakeLabel("txt_Clock", note->transform(), "0:00", 40, palette::ink, Vector2(260, -34),
                              Vector2(200, 60));

  // Win and Lose open the same end popup and differ in its first argument. Without a hub the press
  // only plays the click.
  auto* win = MakeButton("Btn_Win", r, "Win", Vector2(-220, 420), Vector2(400, 170), palette::green, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(true, false);
  }, 80, Vector2(0.5f, 0));
  auto* lose = MakeButton("Btn_Lose", r, "Lose", Vector2(220, 420), Vector2(400, 170), palette::pink, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(false, false);
  }, 80, Vector2(0.5f, 0));
  auto* die = MakeButton("Btn_Die", r, "Die", Vector2(-220, 200), Vector2(400, 140), palette::purple, [self] {
    if (self) self->Btn_Die();
  }, 64, Vector2(0.5f, 0));
  auto* home = MakeButton("Btn_Home", r, "Home", Vector2(220, 200), Vector2(400, 140), palette::blue, [] {
    PlayClick();
    if (SceneManager* hub = SceneManager::ins) hub->ChangeForm("Form_Home_reskin_2", 0);
  }, 64, Vector2(0.5f, 0));
  // The pieces anchored at the top get a positive offset and the buttons at the bottom a negative
  // one. Each offset is larger than the piece's distance from its edge: the upper buttons sit at
  // 420, and 420 - 900 puts them at -480, below the screen.
  SlideIn(form, PanelObject(ribbon), Vector2(0, 700));
  SlideIn(form, PanelObject(note), Vector2(0, 700));
  for (engine::ui::Button* b : {win, lose, die, home}) SlideIn(form, b->gameObject(), Vector2(0, -900));
  for (engine::GameObject* go : {PanelObject(ribbon), PanelObject(note)}) go->AddComponent<MKT_CanvasItem>();
}

}  // namespace shell
