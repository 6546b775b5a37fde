/*
 * Assembles the glass bridge level in code: hall, start deck, player, bots, monsters, cameras,
 * sounds and interface. Both public functions run BuildGlassScene and differ in the game id and in
 * the flag for the new play mode. The world is made first, since the interface needs the player
 * and the bots. The interface builders then pass one Interface struct along, each reading what
 * earlier ones stored, so their order matters. The hub component is created early but gets its
 * interface links last, once the things it points to exist.
 */
#include "minigames/glass_bridge/scenes/GlassScene.h"

#include <string>
#include <vector>

#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/CharacterSoundBrenvik.h"
#include "minigames/glass_bridge/CheatUI.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/FollowPlayer.h"
#include "minigames/glass_bridge/GenGlass.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/ManageBotGlass.h"
#include "minigames/glass_bridge/ManageCamGlass.h"
#include "minigames/glass_bridge/ManageCanvasControl.h"
#include "minigames/glass_bridge/ManageCanvasSelect.h"
#include "minigames/glass_bridge/ManageCanvasTutorial.h"
#include "minigames/glass_bridge/ManageCanvasTutorial2.h"
#include "minigames/glass_bridge/ManageEnviGlass.h"
#include "minigames/glass_bridge/ManageGenBotGlass.h"
#include "minigames/glass_bridge/ManageGlassObj.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/ManageSettingControlBrenvik.h"
#include "minigames/glass_bridge/ManageSoundBrenvik.h"
#include "minigames/glass_bridge/ManageSubCamFXBrenvik.h"
#include "minigames/glass_bridge/ManageUIGlass.h"
#include "minigames/glass_bridge/ManageUITutorial.h"
#include "minigames/glass_bridge/ManageWonCam.h"
#include "minigames/glass_bridge/TouchRotateSingle.h"
#include "minigames/glass_bridge/scenes/GlassCharacter.h"
#include "minigames/glass_bridge/scenes/GlassResources.h"
#include "minigames/glass_bridge/scenes/GrumboModel.h"
#include "minigames/glass_bridge/scenes/JoystickModel.h"

namespace Brenvik3 {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;
using L = GlassLayout;

constexpr float D = L::kDeckY;
constexpr int kBots = 7;  // the most any level keeps
constexpr float kFloorY = -10;  // the water far below the bridge
const Color kSky(0.55f, 0.78f, 0.92f);
const Color kInk(0.13f, 0.14f, 0.22f);

using shell::AddSound;
using shell::Mat;

// Position and scale are local, so under an unscaled parent the numbers are plain world units.
GameObject* Solid(const char* name, Transform* parent, Vector3 pos, Vector3 scale, const MaterialPtr& m) {
  GameObject* go = engine::CreateSolidPrimitive(PrimitiveType::Cube, name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
  return go;
}

// Returns the group already on the object or adds one, so asking twice for the same layer gives
// the same group. BuildGlassScene relies on this when it asks again for the main and control
// layers.
engine::ui::CanvasGroup* Group(GameObject* go) {
  auto* g = go->GetComponent<engine::ui::CanvasGroup>();
  return g ? g : go->AddComponent<engine::ui::CanvasGroup>();
}

// The drop: a hall of pastel walls around a pool far below the bridge.
void BuildHall(float length) {
  GameObject* hall = GameObject::Create("Hall");
  Transform* h = hall->transform();
  // Long pieces are centred here and measure length + 60. For a length of 32 they run from z -30
  // to 62, past the end walls at -26 and 56, so the hall has no open corners.
  const float mid = length * 0.5f;
  // Deep water far below: dark, with pale ripples.
  auto water = Mat(Color(0.05f, 0.20f, 0.38f), "Pool", "dots", Vector2(24, 48), 0.0f);
  water->patternColor = Color(0.35f, 0.65f, 0.85f, 0.35f);
  // The slab is 1 thick and centred half a unit down, so its top lies exactly at kFloorY.
  Solid("fallGround", h, Vector3(0, kFloorY - 0.5f, mid), Vector3(34, 1, length + 60), water);
  GameObject* fall = GameObject::Create("triggerFall", h);
  fall->tag = "triggerFall";
  // The trigger spans y -5 to -3, well above the pool at -10, so a falling body passes through it
  // before it meets the solid ground.
  fall->transform()->SetLocalPosition(Vector3(0, kFloorY + 6, mid));
  auto* box = fall->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(34, 2, length + 60));
  // Walls in the show's pastel stripes, stepped like a set.
  auto wall = Mat(Color(0.45f, 0.80f, 0.78f), "HallWall", "stripes", Vector2(1, 9), 0.08f);
  auto wall2 = Mat(Color(0.96f, 0.66f, 0.74f), "HallWall2", "stripes", Vector2(1, 6), 0.08f);
  for (float side : {-1.0f, 1.0f}) {
    // Centre 6 with height 32 reaches from -10, the pool's surface, up to 22.
    engine::AddPart(h, "Wall", PrimitiveType::Cube, Vector3(side * 17, 6, mid), Vector3(1, 32, length + 60), wall);
    for (int k = 0; k < 4; ++k) {
      // The four steps are spread evenly from z -10 to length + 10; for a length of 32 they stand
      // at -10, 7.3, 24.7 and 42.
      const float z = -10 + (length + 20) * static_cast<float>(k) / 3.0f;
      // Heights alternate between 8 and 13. Each step's centre is raised by half its height, so
      // both sizes stand on the pool's surface.
      const float tall = 8 + 5.0f * static_cast<float>(k % 2);
      engine::AddPart(h, "Step", PrimitiveType::Cube, Vector3(side * 15.5f, kFloorY + tall * 0.5f, z), Vector3(2, tall, 6),
                      wall2);
    }
  }
  engine::AddPart(h, "BackWall", PrimitiveType::Cube, Vector3(0, 6, length + 24), Vector3(34, 32, 1), wall2);
  engine::AddPart(h, "FrontWall", PrimitiveType::Cube, Vector3(0, 6, -26), Vector3(34, 32, 1), wall);
}

// The start: a deck on a tall tower with two glass inlays at its edge, a bar across the way
// until the play starts, and lamps.
Transform* BuildStart(ManageEnviGlass* envi, const MaterialPtr& lampGlow) {
  GameObject* start = GameObject::Create("GlassStart");
  Transform* s = start->transform();
  // The root lies 0.05 below the deck line, as a pane's centre does in its row. Children that must
  // be level with the walking surface therefore use a local y of 0.05.
  s->SetPosition(Vector3(0, D - 0.05f, 0));
  // The tiles are made before anything else so that they are children 0 and 1, the places the
  // panes take in a row; the start carries the same ManageGlassObj component as the rows.
  for (float x : {-L::kPaneX, L::kPaneX}) {
    engine::MeshRenderer* tile = engine::AddPart(s, x < 0 ? "StartTile_1" : "StartTile_2", PrimitiveType::Cube,
                                                 Vector3(x, 0.06f, 0.35f), Vector3(L::kPaneWidth, 0.03f, 1.0f),
                                                 GlassPaneMaterial());
    // Repeats the Holder and Sheen nesting of a real pane, so the sheen is found by the same child
    // path here.
    GameObject* holder = engine::AddPartGroup(tile->transform(), "Holder");
    engine::AddPart(holder->transform(), "Sheen", PrimitiveType::Cube, Vector3(0, 0.6f, 0), Vector3(0.96f, 0.2f, 0.9f),
                    GlassPaneMaterial());
  }
  auto concrete = Mat(Color(0.62f, 0.60f, 0.72f), "StartDeck", "grid", Vector2(4, 4), 0.08f);
  // Centre -0.35 plus half of 0.8 gives a top at local 0.05, which is world 12. The deck runs from
  // z -8 to 1, and that is the space the player and bots have to fit into.
  Solid("GlassStartDeck", s, Vector3(0, -0.35f, -3.5f), Vector3(8, 0.8f, 9), concrete);
  // Height and centre come from the same two constants, so the foot follows if either changes:
  // -11.6 less half of 20.8 is -22, which is just under the pool's surface.
  engine::AddPart(s, "Tower", PrimitiveType::Cube, Vector3(0, (kFloorY - D) * 0.5f - 0.6f, -3.5f),
                  Vector3(6.4f, D - kFloorY - 1.2f, 8),
                  Mat(Color(0.98f, 0.80f, 0.55f), "Tower", "stripes", Vector2(1, 5), 0.07f));
  auto* row = start->AddComponent<ManageGlassObj>();
  row->matGlass = GlassPaneMaterial();
  row->matFlor = GlassPaneMaterial();
  // The bar across the way in.
  auto red = Mat(Color(0.92f, 0.24f, 0.32f), "Border");
  // The bar and its posts hang under one group, so whoever holds `border` can treat the whole
  // barrier as a single object.
  GameObject* border = engine::AddPartGroup(s, "Border", Vector3(0, 0.05f, 0.6f));
  engine::AddPart(border->transform(), "Bar", PrimitiveType::Cube, Vector3(0, 0.9f, 0), Vector3(6.6f, 0.16f, 0.16f), red);
  for (float x : {-3.4f, 3.4f})
    engine::AddPart(border->transform(), "Post", PrimitiveType::Cylinder, Vector3(x, 0.55f, 0), Vector3(0.22f, 0.55f, 0.22f),
                    Mat(Color(0.95f, 0.95f, 0.97f), "BorderPost"));
  envi->border = border;
  for (float x : {-3.7f, 3.7f}) {
    engine::AddPart(s, "LampPost", PrimitiveType::Cylinder, Vector3(x, 1.3f, -7.5f), Vector3(0.14f, 1.3f, 0.14f),
                    Mat(Color(0.25f, 0.27f, 0.33f), "LampPost"));
    // AddPart returns the renderer, so the object has to be fetched from it before it can be
    // tagged. Both bulbs wear the glow material passed in, and a change to it shows on both.
    GameObject* bulb = engine::AddPart(s, "Lamp", PrimitiveType::Sphere, Vector3(x, 2.75f, -7.5f), Vector3(0.5f, 0.5f, 0.5f),
                                       lampGlow)
                           ->gameObject();
    bulb->tag = "light";
  }
  // One post stands behind each tile, in line with the pane columns. Both have the same name and
  // tag, so only their x tells left from right.
  for (float x : {-L::kPaneX, L::kPaneX}) {
    GameObject* post = GameObject::Create("startPost", s);
    post->tag = "startPost";
    post->transform()->SetLocalPosition(Vector3(x, 0.05f, -0.4f));
  }
  return s;
}

// Each monster is created on the first point of its own path. The pink one's path runs up the left
// side and the purple one's runs down the right. At x 9 and beyond both stay well outside the
// rails at 2.75.
void BuildMonsters(ManagePlayerGlass* player, float length) {
  const GrumboLook pink{Color(0.95f, 0.45f, 0.62f), Color(1.0f, 0.86f, 0.90f), 3.6f};
  const GrumboLook purple{Color(0.55f, 0.38f, 0.88f), Color(0.95f, 0.85f, 1.0f), 3.3f};
  Dudur_Grumbo_manager* a =
      BuildGrumbo(nullptr, Vector3(-9, kFloorY, 6),
                  {Vector3(-9, kFloorY, 6), Vector3(-9, kFloorY, length - 2), Vector3(-11, kFloorY, length)}, pink);
  Dudur_Grumbo_manager* b = BuildGrumbo(nullptr, Vector3(9, kFloorY, length),
                                        {Vector3(9, kFloorY, length), Vector3(9, kFloorY, 8), Vector3(11, kFloorY, 4)}, purple);
  player->listGrumbo = {a, b};
}

// Links that the interface builders leave for one another. The pointers do not own anything and
// are null until the right builder has run: BuildHud sets main and hud, BuildControls sets
// control, jump, fakeJoy and settings, BuildSettings reads several of these, and BuildTutorials
// needs jump and main.
struct Interface {
  GameObject* main = nullptr;
  Transform* hud = nullptr;
  GameObject* control = nullptr;
  GameObject* select = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* tutorial2 = nullptr;
  GameObject* jump = nullptr;
  GameObject* fakeJoy = nullptr;
  engine::ui::Button* settings = nullptr;
  ManageSettingControlBrenvik* setting = nullptr;
};

// Puts position and box ahead of the colour so that the colour can default to white; MakeLabel
// takes the colour before them.
engine::ui::Text* Label(const char* name, Transform* parent, const std::string& text, float size, Vector2 pos,
                        Vector2 box, Color color = shell::palette::white) {
  return shell::MakeLabel(name, parent, text, size, color, pos, box);
}

// A card with one or two lines of instruction.
GameObject* Card(const char* name, Transform* parent, const std::string& text, Vector2 pos, Vector2 size = {900, 200}) {
  auto* panel = shell::MakePanel(name, parent, pos, size, Color(1, 1, 1, 0.94f), "ui_pill");
  // The text box is 60 narrower and 20 lower than the card, so a 900 by 200 card gives the words
  // 840 by 180.
  Label("Text", panel->transform(), text, 54, Vector2(0, 2), Vector2(size.x - 60, size.y - 20), kInk);
  // Callers get the panel's outer object, the one to show, hide or pulse, while the text hangs
  // from the panel's own transform.
  return shell::PanelObject(panel);
}

// Swells to `to` and back without end, half a second each way. Because it plays on enable, an
// object that starts hidden begins to pulse when it is shown. Returns its argument so that calls
// can be chained.
GameObject* Pulse(GameObject* go, float to) {
  auto* pulse = go->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(to, to, 1);
  pulse->duration = 0.5f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  return go;
}

void BuildHud(shell::MiniGameScene& s, Interface& ui, ManagePlayerGlass* player) {
  // Button callbacks outlive this function, so they hold a Ref and test it before use; a tap after
  // the player is gone does nothing. The other builders follow the same pattern.
  engine::Ref<ManagePlayerGlass> p(player);
  ui.main = shell::MakeLayer("CanvasMain", s.ui);
  Group(ui.main);
  GameObject* hudObject = shell::MakeLayer("HUD", ui.main->transform());
  Group(hudObject);
  Transform* hud = hudObject->transform();
  ui.hud = hud;

  auto* clock = shell::MakePanel("Clock", hud, Vector2(0, -150), Vector2(360, 130), Color(0.12f, 0.13f, 0.20f, 0.85f),
                                 "ui_pill", Vector2(0.5f, 1));
  Label("tmp_countDown", clock->transform(), "00:30", 80, Vector2(0, 2), Vector2(340, 120));
  shell::SlideIn(s.form, shell::PanelObject(clock), Vector2(0, 500));

  // The idle bar under the clock: it empties while the player stands still.
  GameObject* stay = shell::MakeRect("StayTime", clock->transform(), Vector2(0, -92), Vector2(260, 18));
  // The bar is a child of the clock, so it slides in with it and needs no animation of its own.
  auto* stayBack = stay->AddComponent<engine::ui::Image>();
  stayBack->SetSprite("ui_bar");
  stayBack->color = Color(0, 0, 0, 0.35f);
  stayBack->raycastTarget = false;
  GameObject* stayFill = shell::MakeRect("Fill", stay->transform(), Vector2(0, 0), Vector2(260, 18));
  auto* fill = stayFill->AddComponent<engine::ui::Image>();
  fill->SetSprite("ui_bar");
  fill->color = shell::palette::yellow;
  // A filled image can be drawn in part without resizing its rectangle. The player receives this
  // image below, so the bar is driven from there.
  fill->type = engine::ui::Image::Type::Filled;
  fill->raycastTarget = false;
  player->imgstayTime = fill;

  engine::ui::Button* hint = shell::MakeButton("ButtonHint", hud, "HINT", Vector2(-150, -160), Vector2(220, 150),
                                               shell::palette::green,
                                               [p] {
                                                 shell::PlayClick();
                                                 if (p) p->PlayerUseHint();
                                               },
                                               56, Vector2(1, 1));
  // The button starts disabled and its glow starts off; both wait for other code to turn them on.
  hint->SetInteractable(false);
  Group(hint->gameObject());
  GameObject* glow = shell::MakeRect("imgHintGlow", hint->transform(), Vector2(0, 0), Vector2(300, 230));
  auto* glowImage = glow->AddComponent<engine::ui::Image>();
  glowImage->SetSprite("ui_circle");
  glowImage->color = Color(1, 0.95f, 0.4f, 0.45f);
  // The glow measures 300 by 230 against the button's 220 by 150, so if it took touches it would
  // catch taps outside the button's own face.
  glowImage->raycastTarget = false;
  // Earlier siblings are drawn first, so this puts the glow behind the button's label and badge.
  glow->transform()->SetAsFirstSibling();
  glowImage->SetEnabled(false);
  GameObject* badge = shell::MakeRect("Ad", hint->transform(), Vector2(95, 62), Vector2(96, 64));
  auto* badgeImage = badge->AddComponent<engine::ui::Image>();
  badgeImage->SetSprite("ui_badge_ads");
  badgeImage->color = shell::palette::orange;
  badgeImage->raycastTarget = false;

  auto* tapPlay = s.form->gameObject();
  (void)tapPlay;
  auto* uiGlass = hudObject->AddComponent<ManageUIGlass>();
  uiGlass->globalCountDown = 40;
  uiGlass->delayEach = 1;
  uiGlass->addForWin = 2;
  uiGlass->delayCountdown = 0.3f;

  // The start: the whole screen is the button; its message pulses.
  engine::ui::Button* start = shell::MakeButton("ButtonStart", hud, "", Vector2(0, 0), Vector2(1080, 1920),
                                                Color(0, 0, 0, 0), {}, 40);
  engine::Ref<ManageUIGlass> hudRef(uiGlass);
  // The button is made with an empty action and gets its real one here. Its rectangle is 1080 by
  // 1920 and fully transparent, so only the message shows.
  start->onClick.AddListener([hudRef] {
    shell::PlayClick();
    if (hudRef) hudRef->On1stTouch();
  });
  // The message is a child of the start button, so hiding the button removes both.
  auto* mess = shell::MakePanel("Mess", start->transform(), Vector2(0, -400), Vector2(940, 150), Color(1, 1, 1, 0.95f),
                                "ui_pill");
  Label("tmpMess", mess->transform(), "TAP TO START", 56, Vector2(0, 2), Vector2(900, 140), kInk);
  Pulse(shell::PanelObject(mess), 1.06f);
  uiGlass->btStart = start->gameObject();

  GameObject* before = Card("MessBeforeHint", hud, "Remember the glass that holds!", Vector2(0, 420));
  before->SetActive(false);
  uiGlass->tmpMessBeforeHint = before;
  GameObject* how = Card("PanelTutNewPlayMode", hud, "One glass of each pair breaks.\nTap LEFT or RIGHT to jump.",
                         Vector2(0, 560), Vector2(920, 220));
  how->SetActive(false);
  uiGlass->panelTutNewPlayMode = how;

  // The in-scene result panels stay hidden; the shell's popups stand in for them.
  auto panel = [&](const char* name, std::initializer_list<const char*> buttons) {
    // Buttons step down by 200 from y 120, so a second one lands at -80, still inside the 700-high
    // card. They get no click action here.
    auto* card = shell::MakePanel(name, hud, Vector2(0, 0), Vector2(800, 700), shell::palette::panel);
    float y = 120;
    for (const char* b : buttons) {
      shell::MakeButton(b, card->transform(), "OK", Vector2(0, y), Vector2(400, 140), shell::palette::green, {});
      y -= 200;
    }
    GameObject* go = shell::PanelObject(card);
    // Hidden only after it is filled; the transform is returned because that is what the
    // ManageUIGlass fields hold.
    go->SetActive(false);
    return go->transform();
  };
  uiGlass->panelWin = panel("PanelWin", {"ButtonContinue"});
  uiGlass->panelRevive = panel("PanelRevive", {"ButtonFreeAds", "ButtonNoThank"});
  uiGlass->panelLost = panel("PanelLost", {"ButtonContinuefromLost"});
}

void BuildSelect(Interface& ui, Transform* parent, ManagePlayerGlass* player) {
  engine::Ref<ManagePlayerGlass> p(player);
  ui.select = shell::MakeLayer("CanvasSelect", parent);
  auto* select = ui.select->AddComponent<ManageCanvasSelect>();
  // The 1 and 2 sent to the player are pane numbers: pane 1 is at -x, on the left for a view along
  // +z. If a button changes side, its number has to change too.
  select->bt1 = shell::MakeButton("ButtonLeft", ui.select->transform(), "LEFT", Vector2(270, 360), Vector2(420, 220),
                                  shell::palette::blue,
                                  [p] {
                                    if (p) p->OnClickSelectGlass(1);
                                  },
                                  80, Vector2(0, 0));
  select->bt2 = shell::MakeButton("ButtonRight", ui.select->transform(), "RIGHT", Vector2(-270, 360), Vector2(420, 220),
                                  shell::palette::pink,
                                  [p] {
                                    if (p) p->OnClickSelectGlass(2);
                                  },
                                  80, Vector2(1, 0));
  // Under the start button, which takes the first tap.
  ui.select->transform()->SetAsFirstSibling();
  // The layer starts hidden whichever scene is built; the hub is given it later, along with the
  // play mode flag.
  ui.select->SetActive(false);
}

void BuildControls(Interface& ui, Transform* parent, ManagePlayerGlass* player) {
  engine::Ref<ManagePlayerGlass> p(player);
  ui.control = shell::MakeLayer("CanvasControl", parent);
  auto* group = Group(ui.control);
  ui.control->AddComponent<ManageCanvasControl>()->canvasGroup = group;
  // The drag hint below repeats this position, so the two have to be moved together.
  Joystick* stick = BuildJoystick(ui.control->transform(), Vector2(270, 440), 380);
  player->joyControl = stick;
  engine::ui::Button* jump = shell::MakeButton("ButtonJump", ui.control->transform(), "JUMP", Vector2(-230, 440),
                                               Vector2(300, 300), shell::palette::orange,
                                               [p] {
                                                 if (p) p->Jump();
                                               },
                                               70, Vector2(1, 0));
  ui.jump = jump->gameObject();
  player->buttonJump = ui.jump;
  // The hint over the stick while nobody holds it.
  GameObject* fake = shell::MakeRect("FakeJoy", ui.control->transform(), Vector2(270, 440), Vector2(220, 220), Vector2(0, 0));
  auto* hand = fake->AddComponent<engine::ui::Image>();
  hand->SetSprite("ui_circle");
  hand->color = Color(1, 0.85f, 0.3f, 0.55f);
  // The hint lies right on top of the stick, and so does its text. Either would swallow the drag
  // it invites if it took touches.
  hand->raycastTarget = false;
  Label("Text", fake->transform(), "DRAG", 48, Vector2(0, 0), Vector2(220, 80), kInk)->raycastTarget = false;
  Pulse(fake, 1.15f);
  ui.fakeJoy = fake;

  // The click action is left empty because the panel it opens does not exist yet; BuildSettings
  // adds it.
  ui.settings = shell::MakeButton("ButtonSetting", ui.control->transform(), "CONTROLS", Vector2(190, -160),
                                  Vector2(300, 110), shell::palette::purple, {}, 44, Vector2(0, 1));
}

void BuildSettings(Interface& ui, Transform* parent) {
  GameObject* panel = shell::MakeLayer("PanelSetting", parent);
  auto* dim = panel->AddComponent<engine::ui::Image>();
  dim->color = Color(0, 0, 0, 0.55f);
  auto* card = shell::MakePanel("Card", panel->transform(), Vector2(0, 0), Vector2(900, 980), shell::palette::panel);
  Label("Title", card->transform(), "CONTROLS", 76, Vector2(0, 390), Vector2(800, 110), kInk);
  auto* setting = panel->AddComponent<ManageSettingControlBrenvik>();
  engine::Ref<ManageSettingControlBrenvik> sRef(setting);
  (void)sRef;
  // Neither scheme button gets an action here; both are handed to the setting component, which has
  // the main and control layers as well.
  setting->buttonControl1 = shell::MakeButton("ButtonControl1", card->transform(), "STICK + JUMP BUTTON",
                                              Vector2(0, 170), Vector2(760, 170), shell::palette::blue, {}, 50);
  setting->buttonControl2 = shell::MakeButton("ButtonControl2", card->transform(), "STICK + SWIPE TO JUMP",
                                              Vector2(0, -40), Vector2(760, 170), shell::palette::green, {}, 50);
  // The pointer shown on scheme 2 during the first play: the button's first child.
  GameObject* pointer = shell::MakeRect("Pointer", setting->buttonControl2->transform(), Vector2(330, -40), Vector2(110, 110));
  auto* pointerImage = pointer->AddComponent<engine::ui::Image>();
  pointerImage->SetSprite("ui_circle");
  pointerImage->color = shell::palette::yellow;
  pointerImage->raycastTarget = false;
  // A new child goes to the end, after whatever MakeButton put on the button, so it has to be
  // moved to become child 0.
  pointer->transform()->SetAsFirstSibling();
  Pulse(pointer, 1.2f);
  pointer->SetActive(false);
  setting->buttonBigClose = shell::MakeButton("ButtonClose", card->transform(), "CLOSE", Vector2(0, -300),
                                              Vector2(420, 140), shell::palette::pink, {}, 56);
  setting->buttonSmallClose = shell::MakeButton("ButtonX", card->transform(), "X", Vector2(380, 420), Vector2(110, 110),
                                                shell::palette::pink, {}, 56);
  // canvasTut2 is not set here, since that layer is built later; BuildGlassScene fills it in after
  // BuildTutorials.
  setting->panelSetting = panel;
  setting->canvasMain = ui.main;
  setting->canvasControl = ui.control;
  engine::Ref<GameObject> panelRef(panel);
  // One closure serves both close buttons. It holds a Ref to the panel, so a late click on a
  // destroyed panel is ignored.
  auto close = [panelRef] {
    shell::PlayClick();
    if (panelRef) panelRef->SetActive(false);
  };
  setting->buttonBigClose->onClick.AddListener(close);
  setting->buttonSmallClose->onClick.AddListener(close);
  ui.settings->onClick.AddListener([panelRef] {
    shell::PlayClick();
    if (panelRef) panelRef->SetActive(true);
  });
  ui.setting = setting;
  // The panel starts closed, and is hidden only once its buttons and links are in place.
  panel->SetActive(false);
}

void BuildTutorials(Interface& ui, Transform* parent, GameObject* bots) {
  ui.tutorial = shell::MakeLayer("CanvasTutorial", parent);
  Transform* t = ui.tutorial->transform();
  auto* tut = ui.tutorial->AddComponent<ManageCanvasTutorial>();
  // The step cards share this spot, so only one should be visible at a time. That is why each one
  // after the first is switched off as soon as it is made.
  const Vector2 at(0, 560);
  tut->tutJoystick = Card("TutJoystick", t, "Drag the stick to walk", at);
  tut->tutBtJump = Card("TutBtJump", t, "Tap JUMP to jump", at);
  tut->tutBtJump->SetActive(false);
  tut->tutUseBoth = Card("TutUseBoth", t, "Walk and jump together\nto cross the glass!", at, Vector2(900, 230));
  tut->tutUseBoth->SetActive(false);
  tut->tutSwitchControl = Card("TutSwitchControl", t, "Try the swipe jump", at);
  tut->tutSwitchControl->SetActive(false);
  tut->tutSwipeToJump = Card("TutSwipeToJump", t, "Swipe the stick to jump", at);
  tut->tutSwipeToJump->SetActive(false);
  GameObject* aur = Card("TutAUR", t, "ARE YOU READY?", Vector2(0, 120), Vector2(860, 420));
  // The button goes under the card's second child, which depends on the order in which MakePanel
  // builds its children. If that order changes, this index and the one for the OK button below
  // must follow.
  tut->btOK = shell::MakeButton("ButtonOK", aur->transform()->GetChild(1), "GO!", Vector2(0, -120), Vector2(360, 140),
                                shell::palette::green, [] { shell::PlayClick(); }, 64);
  aur->SetActive(false);
  tut->tutAUR = aur;
  // This is the real jump button from the controls, not a copy, so BuildControls must have run
  // before this point.
  tut->btJump = ui.jump->GetComponent<engine::ui::Button>();
  tut->btSwitchControl = shell::MakeButton("ButtonSwitchControl", t, "SWIPE", Vector2(-230, 650), Vector2(260, 120),
                                           shell::palette::purple, {}, 50, Vector2(1, 0));
  tut->btSwitchControl->gameObject()->SetActive(false);
  tut->MainCanvas = ui.main;
  // `bots` is the parent of all the bots, so one pointer lets a tutorial deal with the whole
  // crowd.
  tut->bots = bots;
  // The free return after a fall, and the first touch's prompt.
  GameObject* prompt = Card("TouchToBegin", t, "Touch the stick to begin", Vector2(0, 60), Vector2(760, 150));
  auto* uiTut = ui.tutorial->AddComponent<ManageUITutorial>();
  // Despite the field's name, this is a plain card without a click action.
  uiTut->btStart = prompt;
  // Switching off the layer hides everything in it, including the first card and the prompt, which
  // are themselves left active.
  ui.tutorial->SetActive(false);

  ui.tutorial2 = shell::MakeLayer("CanvasTut2", parent);
  auto* tut2 = ui.tutorial2->AddComponent<ManageCanvasTutorial2>();
  tut2->tutDrag = Card("TutDrag", ui.tutorial2->transform(), "Push the stick far to jump", Vector2(0, 560));
  GameObject* ready = Card("CanvasAur", ui.tutorial2->transform(), "GOT IT?", Vector2(0, 120), Vector2(760, 380));
  // The OK button calls back into the second tutorial through a Ref, so it is harmless once that
  // component is gone.
  engine::Ref<ManageCanvasTutorial2> t2(tut2);
  shell::MakeButton("ButtonOK", ready->transform()->GetChild(1), "OK", Vector2(0, -100), Vector2(320, 130),
                    shell::palette::green, [t2] {
                      shell::PlayClick();
                      if (t2) t2->HideTutAUR();
                    },
                    60);
  ready->SetActive(false);
  tut2->canvasAur = ready;
  tut2->MainCanvas = ui.main;
  tut2->bots = bots;
  ui.tutorial2->SetActive(false);
}

GameObject* BuildBots(Transform* startDeck) {
  GameObject* bots = GameObject::Create("Bots");
  for (int i = 0; i < kBots; ++i) {
    // Four bots to a rank, 1.8 apart each way. Bot 6 gets column 2 and rank 1, which puts it at x
    // 0.9 and z -5.0. Seven bots fill two ranks, and both fit on the deck.
    const int column = i % 4, rank = i / 4;
    const Vector3 at = startDeck->position() + Vector3(-2.7f + 1.8f * static_cast<float>(column), 0.05f,
                                                        -3.2f - 1.8f * static_cast<float>(rank));
    // The name comes from a temporary string that lasts only until this call returns, so
    // BuildGlassBody must not keep the pointer. The skin is drawn at random, so the crowd differs
    // from one build to the next.
    GlassBody b = BuildGlassBody(("Bot_" + std::to_string(i)).c_str(), bots->transform(), at, false,
                                 engine::Random::RangeInclusive(1, 456));
    b.root->tag = "bot";
    // A sensor at the feet: the panes it touches, solid or not, tell it where it stands.
    auto* sensor = b.root->AddComponent<engine::BoxCollider>();
    sensor->SetIsTrigger(true);
    // Centre 0.15 with height 0.4 reaches from 0.05 below the feet to 0.35 above, so the sensor
    // dips into the glass the bot stands on. At 0.7 across it is also slightly wider than the 0.64
    // capsule.
    sensor->SetCenter(Vector3(0, 0.15f, 0));
    sensor->SetSize(Vector3(0.7f, 0.4f, 0.7f));
    auto* bot = b.root->AddComponent<ManageBotGlass>();
    bot->unitMoveSpeed = 100;
    bot->baseRate = 1;
    // With the gravity of -20 set on the hub, a start speed of 7 returns to the same height after
    // 2 * 7 / 20 = 0.7 seconds, which is the jumpDuration below. Change the three together; the
    // player uses the same figures.
    bot->jumpStartVelocityY = 7;
    bot->jumpDuration = 0.7f;
    bot->ForceMulti = 200;
    bot->jumpForce = 5;
    bot->objSound = AddSound(b.root, {{"glass_break_crash_hit", false}, {"glass_step_tap", false}, {"splash_noise", false}});
  }
  return bots;
}

void BuildGlassScene(MiniGame game, bool choiceScene) {
  // Comes first, so that the templates and the hint material are registered before any component
  // made below can ask for them by name.
  RegisterGlassResources();
  shell::MiniGameScene s = shell::BeginMiniGameScene(game, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  // The scope lasts until this function returns, so everything created below falls inside it. Keep
  // it ahead of the first object made here.
  engine::BatchScope batch(world);

  const int rowsMax = 7;
  // One spacing more than the rows take: (7 + 1) * 4 = 32. The hall and the monsters' paths are
  // sized from this.
  const float length = static_cast<float>(rowsMax + 1) * L::kRowSpacing;

  GameObject* hubObject = GameObject::Create("BrenvikHandle");
  auto* hub = hubObject->AddComponent<BrenvikHandle>();
  hub->gravity = -20;
  // The flag is the one setting in this function that separates the choice scene from the other;
  // both scenes get the same objects.
  hub->isNewGamePlay = choiceScene;
  hubObject->AddComponent<TouchRotateSingle>();

  auto* camera = shell::MakeCamera(Vector3(0, D + 5.4f, -8.2f), Vector3(0, D, 4), kSky, 60);
  camera->farClipPlane = 200;
  shell::MakeSun();
  // The light is looked up by name after MakeSun, and the tag is skipped if no object has that
  // name.
  if (GameObject* sun = GameObject::Find("Directional Light")) sun->tag = "directLight";

  BuildHall(length);
  auto lampGlow = Mat(Color(1.0f, 0.93f, 0.65f), "Lamp");
  lampGlow->emission = Color(0.9f, 0.8f, 0.45f);
  GameObject* enviObject = GameObject::Create("ManageEnviGlass");
  auto* envi = enviObject->AddComponent<ManageEnviGlass>();
  // The returned transform is the reference point for what follows: the glass generator, the
  // player and the bots are all placed or set up from it.
  Transform* start = BuildStart(envi, lampGlow);

  GameObject* genObject = GameObject::Create("GenGlass");
  auto* gen = genObject->AddComponent<GenGlass>();
  gen->groundStart = start;
  // Uses the same constant as the length of a row's rails; a different distance here would leave
  // gaps or overlaps in the frame.
  gen->distancePerG = L::kRowSpacing;
  gen->delayPerBroke = 0.22f;
  AddSound(genObject, {{"glass_shatter_all_crash", false}});

  // The player stands in the middle of the deck, facing the bridge.
  GlassBody me = BuildGlassBody("Player", nullptr, start->position() + Vector3(0, 0.05f, -2.2f), true, -1);
  me.root->tag = "player";
  // Finds the model by the name that BuildGlassBody gives it. The result is used without a null
  // test, so renaming the model there means changing it here too.
  me.root->transform()->Find("Model")->gameObject()->AddComponent<CharacterSoundBrenvik>();
  auto* player = me.root->AddComponent<ManagePlayerGlass>();
  player->forceUp = 270;
  player->moveSpeed = 4.2f;
  player->ratioForceMove = 0.62f;
  player->ratioForceUp = 1;
  player->limitTimeStay = 6;
  player->detectGround = 0.3f;
  player->jumpStartVelocityY = 7;
  player->jumpDuration = 0.7f;
  // The head bone comes from the callback in BuildGlassBody, so the model has to be complete by
  // now.
  player->headShot = me.head;
  player->_camera = camera;
  // The order fixes each sound's index: breaking glass is 0, the step 3, the jump 4 and the splash
  // 9. Removing or inserting an entry shifts those after it.
  player->sound = AddSound(me.root, {{"glass_break_crash_hit", false},
                                      {"", false},
                                      {"", false},
                                      {"glass_step_tap", false},
                                      {"jump_whoosh", false},
                                      {"", false},
                                      {"", false},
                                      {"", false},
                                      {"", false},
                                      {"splash_noise", false}});
  GameObject* steps = GameObject::Create("AudioMove", me.root->transform());
  // Footsteps have an object and sound component of their own, so starting or stopping them leaves
  // the player's other sounds alone.
  player->audioMove = AddSound(steps, {{"footsteps_noise", true}}, false, true);

  GameObject* bots = BuildBots(start);
  GameObject* botGen = GameObject::Create("ManageGenBotGlass");
  botGen->AddComponent<ManageGenBotGlass>();
  BuildMonsters(player, length);

  // Cameras: the follow camera with its alarm, the close-up of a fall, the winner's view.
  auto* follow = camera->gameObject()->AddComponent<ManageCamGlass>();
  follow->player = me.root->transform();
  follow->followSpeed = 3;
  follow->maxLimitStartNewPlayMode = 74;
  follow->lerpCamSpeed = 9;
  AddSound(camera->gameObject(), {{"alarm_beep_ten_seconds", true}});
  GameObject* rig = GameObject::Create("FollowPlayer");
  // The rig begins at the player's position but is not its child, so the close-up camera below
  // does not turn when the player turns.
  rig->transform()->SetPosition(me.root->transform()->position());
  rig->AddComponent<FollowPlayer>()->player = me.root->transform();
  GameObject* subCamObject = GameObject::Create("SubCamFX", rig->transform());
  subCamObject->transform()->SetLocalPosition(Vector3(3.2f, 2.2f, -2.6f));
  // The rig is placed before this, because LookAt needs world positions. The target is 0.9 above
  // the feet, the middle of the body's capsule.
  subCamObject->transform()->LookAt(rig->transform()->position() + Vector3(0, 0.9f, 0));
  auto* subCam = subCamObject->AddComponent<engine::Camera>();
  subCam->backgroundColor = kSky;
  // The rectangle is in fractions of the screen, so the close-up is an inset 0.41 wide and 0.2
  // high. Its depth of 2 is below the winner's view at 3, which is drawn over it if both are on.
  subCam->rect = engine::Rect(0.55f, 0.58f, 0.41f, 0.2f);
  subCam->depth = 2;
  subCam->fieldOfView = 60;
  // This camera and the winner's start disabled, so only the follow camera shows the scene at
  // first.
  subCam->SetEnabled(false);
  auto* subFx = subCamObject->AddComponent<ManageSubCamFXBrenvik>();
  subFx->speedZoom = 14;
  subFx->player = me.root->transform();
  GameObject* wonObject = GameObject::Create("WonCam");
  auto* wonCam = wonObject->AddComponent<engine::Camera>();
  wonCam->backgroundColor = kSky;
  wonCam->depth = 3;
  wonCam->fieldOfView = 55;
  wonCam->farClipPlane = 200;
  wonCam->SetEnabled(false);
  wonObject->AddComponent<ManageWonCam>();

  GameObject* soundObject = GameObject::Create("ManageSoundBrenvik");
  auto* sound = soundObject->AddComponent<ManageSoundBrenvik>();
  // The source is added in the same statement, so the component has something to play through
  // before its clips are assigned.
  sound->audioSource = soundObject->AddComponent<engine::AudioSource>();
  sound->audioStartGame = engine::AudioClip::Load("start_whistle_win");
  sound->audioPlayerGotShoot = engine::AudioClip::Load("shot_hit");
  sound->audioCollisionToGlass = engine::AudioClip::Load("glass_step_tap");
  sound->audioCollisionToFloor = engine::AudioClip::Load("splash_noise");
  sound->audioBrokeGlass = engine::AudioClip::Load("glass_break_crash_hit");
  sound->audioBrokeAllGlass = engine::AudioClip::Load("glass_shatter_all_crash");

  // The interface.
  Interface ui;
  // Must be the first of the builders: it fills in the main layer and the HUD transform, which the
  // calls below use.
  BuildHud(s, ui, player);
  // The choice buttons go with the HUD: away while the player is down or the play is decided.
  BuildSelect(ui, ui.hud, player);
  BuildControls(ui, s.ui, player);
  BuildSettings(ui, s.ui);
  BuildTutorials(ui, s.ui, bots);
  // Closes the loop between settings and tutorials, which could not be linked while the settings
  // were being built.
  ui.setting->canvasTut2 = ui.tutorial2;

  GameObject* cheat = shell::MakeLayer("CanvasCheat", s.ui);
  auto* cheatUi = cheat->AddComponent<CheatUI>();
  // The main and control layers already have a group, which is reused; the tutorial and cheat
  // layers get theirs here.
  cheatUi->cvgCanvasMain = Group(ui.main);
  cheatUi->cvgCanVasTut = Group(ui.tutorial);
  cheatUi->cvgCanvasControl = Group(ui.control);
  cheatUi->cvgCanvasCheat = Group(cheat);
  cheat->SetActive(false);

  // The hub is linked last because these pointers come from the finished Interface; reading it any
  // earlier would copy nulls.
  hub->fakeJoy = ui.fakeJoy;
  hub->canvasMain = ui.main;
  hub->canvasTutorial = ui.tutorial;
  hub->bots = bots;
  hub->canvasTutSetting = ui.tutorial2;
  hub->canvasControl = ui.control;
  hub->canvasSelect = ui.select;
  hub->buttonJump = ui.jump;
  hub->buttonSetting = ui.settings;
  hub->buttonClosePanelSetting1 = ui.setting->buttonBigClose;
  hub->buttonClosePanelSetting2 = ui.setting->buttonSmallClose;
  (void)gen;
}

}  // namespace

// True selects the play mode where the player picks a pane with LEFT or RIGHT; the scene below
// passes false.
void BuildChoiceScene() { BuildGlassScene(MiniGame::BrenvikAddAsset_reskin, true); }
void BuildBothScene() { BuildGlassScene(MiniGame::BrenvikBothPlayMode, false); }

}  // namespace Brenvik3
