/*
 * Builds the opening scene: a logo and progress bar, then a choice among three characters on
 * podiums. BuildLoadingScene makes the root object from GameRootData, then the marketing canvas,
 * the hub objects, the stage and last the form, which hangs under the hub's canvas. An index k
 * links a character in the world to its button, its mark and its row in Form_Loading's table. Much
 * starts hidden or off screen, and the form holds the objects and tweens that bring it in.
 */
#include "meta/scenes/LoadingScene.h"

#include "core/loading/Form_Loading.h"
#include "core/root/GameManager.h"
#include "core/loading/Loading.h"
#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "core/scenes/PopupTemplates.h"
#include "core/scenes/RootObject.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenComponent.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"
#include "meta/scenes/EndOfPlayPopups.h"
#include "meta/scenes/MarketingCanvas.h"

namespace shell {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// Where the three characters stand, left to right, and where their buttons sit on screen.
constexpr float kCharX[Form_Loading::kCharacterCount] = {-1.15f, 0.0f, 1.15f};
// These are canvas units while kCharX is in world units; the camera links the two, so moving it or
// a character means setting the matching button again.
constexpr float kButtonX[Form_Loading::kCharacterCount] = {-350, 0, 350};

// Characters and marks are measured up from this height, so they move together if it changes.
constexpr float kPodiumTop = 0.16f;

// The mark of the chosen character, which comes and goes with the model: a glowing ring on
// its podium and a bobbing arrow over its head.
engine::GameObject* SelectionMark(int k, engine::GameObject* character) {
  auto* mark = engine::GameObject::Create("SelectChar" + std::to_string(k + 1));
  mark->transform()->SetPosition(Vector3(kCharX[k], kPodiumTop, 0));
  // Passing true keeps the world place, so the mark stays over the podium whatever turn the
  // character has. The character must already stand in its place when this runs.
  mark->transform()->SetParent(character->transform(), true);
  auto* disc = MakeBlock("Disc", PrimitiveType::Cylinder, Vector3(kCharX[k], kPodiumTop + 0.015f, 0),
                         Vector3(0.95f, 0.012f, 0.95f), palette::yellow);
  disc->GetComponent<engine::MeshRenderer>()->sharedMaterial()->emission = Color(0.35f, 0.28f, 0.0f);
  disc->transform()->SetParent(mark->transform(), true);
  // Turned by 180 degrees about x, the cone points down at the head. It sits at 0.16 + 1.95 =
  // 2.11.
  auto* arrow = MakeBlock("Arrow", PrimitiveType::Cone, Vector3(kCharX[k], kPodiumTop + 1.95f, 0),
                          Vector3(0.2f, 0.2f, 0.2f), palette::yellow, Vector3(180, 0, 0));
  arrow->GetComponent<engine::MeshRenderer>()->sharedMaterial()->emission = Color(0.35f, 0.28f, 0.0f);
  arrow->transform()->SetParent(mark->transform(), true);
  auto* bob = arrow->AddComponent<engine::TweenPosition>();
  // The tween works in local space, so its start is read after the arrow has its parent; read
  // earlier it would hold the world place.
  bob->from = arrow->transform()->localPosition();
  bob->to = bob->from + Vector3(0, 0.07f, 0);
  bob->duration = 0.45f;
  bob->ease = engine::Ease::InOutSine;
  // -1 loops without end, and Yoyo plays every second pass backwards: 0.45 seconds up, 0.45 down.
  bob->loops = -1;
  bob->loopType = engine::LoopType::Yoyo;
  bob->playOnEnable = true;
  return mark;
}

void BuildStage() {
  // High enough that the heads clear the banner above them, with room for the arrow.
  MakeCamera(Vector3(0, 1.55f, -5.2f), Vector3(0, 1.25f, 0), palette::sky);
  MakeSun();
  MakeFloor(Vector3(0, -0.25f, 4), Vector3(30, 0.5f, 30), Color(0.98f, 0.58f, 0.72f), "checker");
  // A podium for each character and cheerful blocks behind them.
  for (int k = 0; k < Form_Loading::kCharacterCount; ++k)
    MakeBlock("Podium", PrimitiveType::Cylinder, Vector3(kCharX[k], kPodiumTop - 0.1f, 0),
              Vector3(1.1f, 0.1f, 1.1f), k == 0 ? palette::green : palette::orange);
  MakeBlock("Block", PrimitiveType::Cube, Vector3(-3.2f, 0.9f, 5), Vector3(1.8f, 1.8f, 1.8f),
            palette::blue, Vector3(0, 25, 0));
  MakeBlock("Block", PrimitiveType::Cube, Vector3(3.4f, 0.7f, 6), Vector3(1.4f, 1.4f, 1.4f),
            palette::purple, Vector3(0, -20, 0));
  MakeBlock("Cone", PrimitiveType::Cone, Vector3(2.6f, 0.9f, 10), Vector3(1.6f, 1.8f, 1.6f), palette::green);
}

meta::Character BuildChoiceCharacter(int k) {
  // The same table row feeds the skins here and the number and advert badge in BuildForm, so
  // figure and label agree.
  const Form_Loading::CharacterChoice& row = Form_Loading::Character(k);
  meta::CharacterOptions o;
  o.name = "Char" + std::to_string(k + 1);
  o.idSkin_Hair = row.idSkin_Hair;
  o.idSkin_Body = row.idSkin_Body;
  o.stt = row.user_number;
  o.position = Vector3(kCharX[k], kPodiumTop, 0);
  o.yaw = 180 + (k - 1) * -12.0f;  // turned a little towards the middle
  meta::Character c = meta::BuildCharacter(nullptr, o);
  c.humanoid->animator()->SetBool("Idle", true);
  c.gameObject()->SetActive(false);  // shown shortly after the form
  return c;
}

void BuildForm(HubObjects& h) {
  engine::GameObject* root = MakeLayer("Form_Loading", h.formCanvas->transform());
  auto* form = root->AddComponent<Form_Loading>();
  form->idForm = FormUI::Form_Loading;
  h.hub->form_Loading = form;
  h.hub->formCurrent = form;
  engine::Transform* r = root->transform();
  engine::Ref<Form_Loading> self(form);

  // The logo.
  // While the game gets ready the logo stands in the middle; it then moves up to make room.
  auto* logo = MakeRect("Logo", r, Vector2(0, -640), Vector2(960, 360), Vector2(0.5f, 1));
  // The start equals the logo's own place, so nothing jumps when the tween begins. At the end its
  // middle is 250 below the top edge and its lower edge at 430, which leaves 45 above the question
  // pill that begins at 475.
  auto* logoTween = logo->AddComponent<engine::TweenAnchoredPosition>();
  logoTween->from = Vector2(0, -640);
  logoTween->to = Vector2(0, -250);
  logoTween->duration = 0.6f;
  logoTween->ease = engine::Ease::OutBack;
  form->twn_Logo = logoTween;
  auto* badge = MakePanel("LogoBadge", logo->transform(), Vector2(0, 30), Vector2(860, 230), palette::white, "ui_pill");
  MakeLabel("Title", badge->transform(), "TOLLIVEX", 150, palette::title, Vector2(0, 8), Vector2(840, 220));
  auto* tag = MakePanel("Tagline", logo->transform(), Vector2(0, -130), Vector2(640, 84), palette::yellow, "ui_pill");
  MakeLabel("Text", tag->transform(), "9 games. 1 champion!", 46, palette::ink, Vector2(0, 2), Vector2(620, 80));

  // The progress bar while the game gets ready.
  auto* progress = MakeRect("ProccessLoading", r, Vector2(0, 260), Vector2(860, 200), Vector2(0.5f, 0));
  form->obj_ProccessLoading = progress;
  auto* dots = MakeDotsLabel("Loading", progress->transform(), 56, palette::ink, Vector2(0, 60));
  dots->gameObject()->AddComponent<Loading>();
  auto* track = MakePanel("BarTrack", progress->transform(), Vector2(0, -40), Vector2(813, 76),
                          Color(1, 1, 1, 0.85f), "ui_bar");
  // Zero width with anchor and pivot at the left edge: a growing width extends to the right only,
  // from 20 inside the track. A width of 813 - 40 = 773 fills it with equal margins.
  auto* fill = MakeRect("BarFill", track->transform(), Vector2(20, 0), Vector2(0, 48), Vector2(0, 0.5f));
  static_cast<engine::ui::RectTransform*>(fill->transform())->SetPivot(Vector2(0, 0.5f));
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  fillImage->SetSprite("ui_bar");
  fillImage->color = palette::green;
  fillImage->raycastTarget = false;
  form->img_ProccessLoading = fillImage;

  // The character choice, shown when the form opens for a new player.
  auto* choice = MakeLayer("SelectCharacter", r);
  auto* choiceRect = static_cast<engine::ui::RectTransform*>(choice->transform());
  choiceRect->SetAnchoredPosition(Vector2(0, -1920));  // below the screen until the form opens
  auto* choiceTween = choice->AddComponent<engine::TweenAnchoredPosition>();
  choiceTween->from = Vector2(0, -1920);
  choiceTween->to = Vector2(0, 0);
  choiceTween->duration = 0.7f;
  choiceTween->delay = 0.15f;
  choiceTween->ease = engine::Ease::OutCubic;
  form->twn_SelectCharacter = choiceTween;
  auto* ask = MakePanel("Ask", choice->transform(), Vector2(0, -530), Vector2(760, 110), palette::pink, "ui_pill",
                        Vector2(0.5f, 1));
  MakeLabel("Text", ask->transform(), "Pick your player!", 60, palette::white, Vector2(0, 3), Vector2(740, 100));
  // Three slots to match kCharacterCount and the form's numbered fields below; a fourth character
  // needs changes in all of these places.
  engine::GameObject* marks[3];
  engine::GameObject* models[3];
  for (int k = 0; k < Form_Loading::kCharacterCount; ++k) {
    models[k] = BuildChoiceCharacter(k).gameObject();
    // The model comes first because the mark becomes its child. The first mark is left on, but it
    // stays unseen until its model, built inactive, is switched on.
    marks[k] = SelectionMark(k, models[k]);
    marks[k]->SetActive(k == 0);
    // A button with no visible colour lies over the whole figure. At 330 wide and 350 apart,
    // neighbours leave a gap of 20, so a tap has one target. k is captured by value.
    auto* button = MakeButton("Btn_Char" + std::to_string(k + 1), choice->transform(), "", Vector2(kButtonX[k], -110),
                              Vector2(330, 700), Color(1, 1, 1, 0), [self, k] {
                                if (self) self->Btn_ClickToChar(k);
                              });
    const Form_Loading::CharacterChoice& row = Form_Loading::Character(k);
    // Under the podium: the number, and beside it the advert badge of a character still locked,
    // clear of the heads and the banner.
    const float numberX = row.needsAdvert ? -48 : 0;
    // With a badge the pair shares the width: the number runs from -153 to 57 and the badge from
    // 62 to 158, inside the button's 165 on either side.
    auto* number = MakePanel("Number", button->transform(), Vector2(numberX, -400), Vector2(210, 80), palette::white,
                             "ui_pill");
    MakeLabel("Text", number->transform(), "No. " + PlayerSkinManager::FormatNumber(row.user_number), 40,
              palette::ink, Vector2(0, 2), Vector2(200, 76));
    // The form has badge fields for the second and third rows only; anything other than k 1 goes
    // to the third's, so the first row must not need an advert.
    if (row.needsAdvert) {
      auto* ad = MakePanel("AdsBadge", button->transform(), Vector2(110, -400), Vector2(96, 80), palette::orange,
                           "ui_pill");
      MakeLabel("Text", ad->transform(), "AD", 40, palette::white, Vector2(0, 2), Vector2(90, 76));
      (k == 1 ? form->iconSkin2Unlock : form->iconSkin3Unlock) = PanelObject(ad);
    }
  }
  form->obj_Char1 = models[0];
  form->obj_Char2 = models[1];
  form->obj_Char3 = models[2];
  form->obj_SelectChar1 = marks[0];
  form->obj_SelectChar2 = marks[1];
  form->obj_SelectChar3 = marks[2];

  auto* select = MakeButton("Btn_Select", choice->transform(), "PLAY!", Vector2(0, 250), Vector2(620, 190),
                            palette::green, [self] {
                              if (self) self->Btn_Select();
                            }, 90, Vector2(0.5f, 0));
  form->obj_Select = select->gameObject();
  auto* waiting = MakePanel("LoadingAds", choice->transform(), Vector2(0, 250), Vector2(620, 150),
                            Color(1, 1, 1, 0.9f), "ui_pill", Vector2(0.5f, 0));
  auto* waitText = MakeDotsLabel("Text", waiting->transform(), 52, palette::ink, Vector2(0, 2));
  waitText->gameObject()->AddComponent<Loading>();
  form->obj_LoadingAds = PanelObject(waiting);
  // The waiting panel and the PLAY! button share one place near the bottom, so only one should
  // show at a time. Both start off.
  PanelObject(waiting)->SetActive(false);
  select->gameObject()->SetActive(false);
}

}  // namespace

void BuildLoadingScene() {
  RegisterShellSprites();
  RootObjectData root = GameRootData();
  BuildRootObject(root);
  BuildMarketingCanvas(root.isBuildMarketing);
  HubObjects h = BuildHubObjects();
  BuildStage();
  BuildForm(h);
}

}  // namespace shell
