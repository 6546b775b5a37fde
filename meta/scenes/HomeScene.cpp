/*
 * Builds the home screen as a 3D stage with a canvas layer over it, both tied to one Form_Home.
 * BuildHomeScene makes the hub objects, opens a batch on the current world and adds the form;
 * BuildStage then hands the form its camera rig, player figure, crowd and coin box, and BuildForm
 * its labels, buttons and fade cover. The batch closes last, when the fields are filled. From then
 * on control comes back through the buttons, whose callbacks test their reference to the form
 * first.
 */
#include "meta/scenes/HomeScene.h"

#include <string>

#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/scenes/MiniGameKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenComponent.h"
#include "meta/AIPlayer_Home.h"
#include "meta/Form_Home.h"
#include "meta/MyPlayer_Home.h"
#include "meta/camFollower.h"
#include "meta/MKT_CanvasItem.h"
#include "meta/PiggyBankControl.h"
#include "meta/scenes/CharacterBuilder.h"

namespace shell {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

const Color kCoin(1.0f, 0.80f, 0.18f);
const Color kGlass(0.80f, 0.93f, 1.0f, 0.28f);
const Color kPiggy(0.98f, 0.62f, 0.74f);

// Where the piggy bank stands: beside the player, nearer the camera.
const Vector3 kPiggyAt(0.88f, 0, -1.25f);
// Width and depth run between the middles of facing walls. With walls 0.03 thick, the clear inside
// left for the coins is 0.59 by 0.41.
constexpr float kPiggyWidth = 0.62f;
constexpr float kPiggyDepth = 0.44f;
constexpr float kPiggyHeight = 0.55f;

void Tint(engine::GameObject* go, Color c) {
  if (auto* r = go->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(engine::Material::Create(c, go->name));
}

// A still solid block of the piggy bank: it holds the coins.
engine::GameObject* Solid(const std::string& name, engine::Transform* parent, PrimitiveType type, Vector3 pos,
                          Vector3 scale, Color color) {
  engine::GameObject* go = engine::CreateSolidPrimitive(type, name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  Tint(go, color);
  return go;
}

engine::Prefab CoinModel() {
  return engine::Prefab("Money", [] {
    // Drawn round, colliding as a square token of the same area: a box pair is far cheaper to
    // solve than a pair of round hulls, and a full pile is two hundred coins.
    engine::GameObject* coin = engine::Primitives::Create(PrimitiveType::Cylinder, "Money");
    // The size is in the coin's own units, before the scale below. A disc of diameter 1 has an
    // area of about 0.785, and 0.886 squared gives the same. After scaling, the token is about
    // 0.08 wide and 0.024 thick.
    coin->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.886f, 2, 0.886f));
    coin->transform()->SetLocalScale(Vector3(0.09f, 0.012f, 0.09f));
    auto material = engine::Material::Create(kCoin, "Money");
    material->emission = Color(0.18f, 0.12f, 0.0f);
    coin->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* body = coin->AddComponent<engine::Rigidbody>();
    body->SetMass(0.05f);
    return coin;
  });
}

// A clear box on a pink stand, with the drop point above its middle.
PiggyBankControl* BuildPiggyBank() {
  auto* root = engine::GameObject::Create("PiggyBank");
  root->transform()->SetPosition(kPiggyAt);
  root->transform()->SetEulerAngles(Vector3(0, -18, 0));
  engine::Transform* r = root->transform();
  const float w = kPiggyWidth, d = kPiggyDepth, h = kPiggyHeight, t = 0.03f;
  // The stand is 0.08 high with its middle at 0.04, so its top, where the walls begin, is at 0.08.
  Solid("Stand", r, PrimitiveType::Cube, Vector3(0, 0.04f, 0), Vector3(w + 0.12f, 0.08f, d + 0.12f), kPiggy);
  // Wall middles sit at 0.08 + 0.55 / 2 = 0.355, so the walls run from 0.08 up to 0.63. The side
  // walls reach the middles of the front and back ones, which closes the corners.
  Solid("Glass_Front", r, PrimitiveType::Cube, Vector3(0, 0.08f + h / 2, -d / 2), Vector3(w, h, t), kGlass);
  Solid("Glass_Back", r, PrimitiveType::Cube, Vector3(0, 0.08f + h / 2, d / 2), Vector3(w, h, t), kGlass);
  Solid("Glass_Left", r, PrimitiveType::Cube, Vector3(-w / 2, 0.08f + h / 2, 0), Vector3(t, h, d), kGlass);
  Solid("Glass_Right", r, PrimitiveType::Cube, Vector3(w / 2, 0.08f + h / 2, 0), Vector3(t, h, d), kGlass);
  // The lid's middle is at 0.65 and it is 0.04 thick, so its underside meets the wall tops at
  // 0.63.
  Solid("Lid", r, PrimitiveType::Cube, Vector3(0, 0.1f + h, 0), Vector3(w + 0.06f, 0.04f, d + 0.06f), kPiggy);
  auto* slot = MakeBlock("Slot", PrimitiveType::Cube, Vector3(0, 0, 0), Vector3(0.24f, 0.02f, 0.05f), palette::ink);
  // Passing false keeps the local values, so the slot takes on the bank's turn. Its middle then
  // goes to 0.675, just over the lid's top at 0.67.
  slot->transform()->SetParent(r, false);
  slot->transform()->SetLocalPosition(Vector3(0, 0.125f + h, 0));
  // The coins fall inside the box, below the lid.
  auto* drop = engine::GameObject::Create("pos_init", r);
  // At 0.5 the drop point is 0.13 below the underside of the lid. A coin started above the lid
  // would come to rest on it instead of entering the box.
  drop->transform()->SetLocalPosition(Vector3(0, h - 0.05f, 0));
  auto* pile = root->AddComponent<PiggyBankControl>();
  pile->Money_Model = CoinModel();
  pile->pos_init = drop->transform();
  return pile;
}

void BuildStage(Form_Home* form) {
  // The camera rig pivots at the player's chest; the skin view steps back and looks down so
  // the figure stands above the shop.
  auto* rig = engine::GameObject::Create("camFollower");
  auto* follower = rig->AddComponent<camFollower>();
  // Two views, each a pivot point and a downward angle. With the camera 5.3 behind the pivot, view
  // 1 puts it about 1.46 high at z -4.88 (1.0 + 5.3 sin 5, 0.4 - 5.3 cos 5); view 2 puts it about
  // 1.1 high at z -6.55.
  follower->localPosition_1 = Vector3(0, 1.0f, 0.4f);
  follower->angle_1 = 5;
  follower->localPosition_2 = Vector3(0, -0.8f, -1.6f);
  follower->angle_2 = 21;
  rig->transform()->SetLocalPosition(follower->localPosition_1);
  rig->transform()->SetLocalEulerAngles(Vector3(follower->angle_1, 0, 0));
  engine::Camera* camera = MakeCamera(Vector3(0, 0, 0), Vector3(0, 0, 1), palette::sky);
  // The camera hangs from the rig with local values, so turning the rig swings it round the pivot.
  // The identity rotation replaces the direction given to MakeCamera and leaves the aiming to the
  // rig.
  camera->transform()->SetParent(rig->transform(), false);
  camera->transform()->SetLocalPosition(Vector3(0, 0, -5.3f));
  camera->transform()->SetLocalRotation(engine::Quaternion::identity);
  follower->_camera = camera;
  form->camFollower = follower;
  MakeSun();
  MakeFloor(Vector3(0, -0.25f, 4), Vector3(30, 0.5f, 30), Color(0.55f, 0.75f, 0.98f), "checker");
  // A round stage under the player and a few bright toys far behind.
  MakeBlock("Podium", PrimitiveType::Cylinder, Vector3(0, 0.04f, 0.4f), Vector3(1.3f, 0.08f, 1.3f), palette::yellow);
  MakeBlock("Block", PrimitiveType::Cube, Vector3(-3.4f, 0.9f, 7), Vector3(1.8f, 1.8f, 1.8f), palette::pink,
            Vector3(0, 25, 0));
  MakeBlock("Block", PrimitiveType::Cube, Vector3(3.6f, 0.7f, 8), Vector3(1.4f, 1.4f, 1.4f), palette::purple,
            Vector3(0, -20, 0));
  MakeBlock("Cone", PrimitiveType::Cone, Vector3(2.2f, 0.9f, 12), Vector3(1.6f, 1.8f, 1.6f), palette::green);

  meta::CharacterOptions me;
  me.name = "MyPlayer_Home";
  me.isUser = true;
  me.position = Vector3(0, 0.08f, 0.4f);
  meta::Character player = meta::BuildCharacter(nullptr, me);
  auto* figure = player.gameObject()->AddComponent<MyPlayer_Home>();
  figure->animator = player.humanoid->animator();
  figure->playerSkinManager = player.skin;
  figure->ani = Ani_State::Idle;
  form->myPlayerHome = figure;

  // The idle crowd behind the player.
  const Vector3 crowd[] = {Vector3(-1.25f, 0, 3.2f), Vector3(1.45f, 0, 3.6f), Vector3(-0.6f, 0, 5.6f),
                           Vector3(0.8f, 0, 6.2f)};
  int n = 0;
  // n grows before use, so the figures are named and posed 1 to 4 in the order of the table.
  for (const Vector3& at : crowd) {
    meta::CharacterOptions o;
    o.name = "AIPlayer_Home" + std::to_string(++n);
    o.position = at;
    // Mirrored turns: 194 degrees left of the middle, 166 right of it. A figure at x 0 would take
    // 166.
    o.yaw = 180 + (at.x < 0 ? 14.0f : -14.0f);
    o.scale = 0.95f;
    // n is captured by value, so the callback keeps this figure's own number whenever it runs.
    meta::Character c = meta::BuildCharacter(nullptr, o, [n](meta::Character& built) {
      built.humanoid->animator()->SetBool("Idle", true);
      auto* posing = built.gameObject()->AddComponent<AIPlayer_Home>();
      posing->animator = built.humanoid->animator();
      posing->playerSkinManager = built.skin;
      posing->idPose = n;
      posing->ani = Ani_State::Pose_InGame;  // anything but None: the pose is applied
    });
    form->listAIPlayer.push_back(c.gameObject());
  }
  form->piggyBankControl = BuildPiggyBank();
}

// A round icon button with a caption under it.
engine::ui::Button* IconButton(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 anchor,
                               Color color, const std::string& glyph, const std::string& caption,
                               std::function<void()> onClick) {
  // The button's own text is empty because the glyph sits 10 above centre. The caption, centred 98
  // below the middle and 58 high, overlaps the button's lower edge at 85 by 16. As a child it
  // moves and hides with the button.
  engine::ui::Button* b = MakeButton(name, parent, "", pos, Vector2(170, 170), color, std::move(onClick), 64, anchor);
  MakeLabel("Glyph", b->transform(), glyph, 70, palette::white, Vector2(0, 10), Vector2(170, 120));
  auto* tag = MakePanel("Caption", b->transform(), Vector2(0, -98), Vector2(200, 58), palette::white, "ui_pill");
  MakeLabel("Text", tag->transform(), caption, 34, palette::ink, Vector2(0, 1), Vector2(196, 56));
  return b;
}

// Places are offsets from the anchor given with them: (0, 1) is the top left corner, (1, 0.5) the
// middle of the right edge. What the form works with later is stored in its fields.
void BuildForm(HubObjects& h, Form_Home* form, engine::GameObject* root) {
  engine::Transform* r = root->transform();
  engine::Ref<Form_Home> self(form);

  // Coins, top left.
  auto* gold = MakePanel("obj_Gold", r, Vector2(200, -100), Vector2(330, 104), palette::white, "ui_pill",
                         Vector2(0, 1));
  auto* coin = MakeRect("Coin", gold->transform(), Vector2(-118, 0), Vector2(84, 84));
  auto* coinImage = coin->AddComponent<engine::ui::Image>();
  coinImage->SetSprite("ui_circle");
  coinImage->color = palette::yellow;
  coinImage->raycastTarget = false;
  MakeLabel("Mark", coin->transform(), "$", 54, Color(0.55f, 0.33f, 0.0f), Vector2(0, 2), Vector2(84, 84));
  form->txt_Gold = MakeLabel("txt_Gold", gold->transform(), "0", 56, palette::ink, Vector2(40, 2), Vector2(220, 96));
  form->obj_Gold = PanelObject(gold);

  // Settings, top right.
  auto* settings = MakeButton("Btn_Settings", r, "", Vector2(-110, -100), Vector2(120, 120), palette::purple,
                              [self] {
                                if (self) self->Btn_Settings();
                              }, 64, Vector2(1, 1));
  auto* knob = MakeRect("Knob", settings->transform(), Vector2(0, 4), Vector2(70, 70));
  auto* knobImage = knob->AddComponent<engine::ui::Image>();
  knobImage->SetSprite("ui_circle");
  knobImage->color = palette::white;
  knobImage->raycastTarget = false;
  // The hole is painted in the button's own purple, so the white disc looks cut through. Change
  // both colours together.
  auto* hole = MakeRect("Hole", knob->transform(), Vector2(0, 0), Vector2(30, 30));
  auto* holeImage = hole->AddComponent<engine::ui::Image>();
  holeImage->SetSprite("ui_circle");
  holeImage->color = palette::purple;
  holeImage->raycastTarget = false;

  // The day of the season and the season.
  auto* day = MakePanel("DayCard", r, Vector2(0, -300), Vector2(560, 220), palette::pink, "ui_panel", Vector2(0.5f, 1));
  MakeLabel("Caption", day->transform(), "DAY", 46, palette::white, Vector2(0, 72), Vector2(520, 60));
  form->txt_Day = MakeLabel("txt_Day", day->transform(), "1/9", 100, palette::white, Vector2(0, -8), Vector2(520, 110));
  form->txt_Season =
      MakeLabel("txt_Season", day->transform(), "(Season 2)", 44, palette::white, Vector2(0, -80), Vector2(520, 60));

  // Left: skins and challenges.
  auto* skin = IconButton("Btn_Skin", r, Vector2(130, 260), Vector2(0, 0.5f), palette::blue, "S", "SKINS", [self] {
    if (self) self->Btn_Skin();
  });
  form->obj_BtnSkin = skin->gameObject();
  // Its middle is 250 below that of the skin button. The upper caption ends at 260 - 98 - 29 = 133
  // and this button begins at 10 + 85 = 95, so they stay 38 apart.
  auto* games = IconButton("Btn_Minigame", r, Vector2(130, 10), Vector2(0, 0.5f), palette::orange, "9", "GAMES",
                           [self] {
                             if (self) self->Btn_Minigame();
                           });
  form->obj_BtnMinigames = games->gameObject();

  // Right: the season's skin offer.
  auto* offer = MakeButton("Btn_Offer", r, "", Vector2(-140, 260), Vector2(230, 200), palette::title, [self] {
    if (self) self->Btn_Offer();
  }, 64, Vector2(1, 0.5f));
  auto* gift = MakeRect("Gift", offer->transform(), Vector2(0, 40), Vector2(80, 70));
  auto* giftImage = gift->AddComponent<engine::ui::Image>();
  giftImage->SetSprite("ui_bar");
  giftImage->color = palette::yellow;
  giftImage->raycastTarget = false;
  // Its ribbon, both ways.
  for (Vector2 size : {Vector2(16, 70), Vector2(80, 14)}) {
    auto* band = MakeRect("Ribbon", gift->transform(), Vector2(0, 0), size);
    auto* bandImage = band->AddComponent<engine::ui::Image>();
    bandImage->color = palette::pink;
    bandImage->raycastTarget = false;
  }
  form->txt_Offer = MakeLabel("txt_Offer", offer->transform(), "Free reward \n season 1", 32, palette::white,
                              Vector2(0, -45), Vector2(220, 90));
  form->obj_BtnOffer = offer->gameObject();

  // The piggy bank's savings, over the pile.
  auto* piggy = MakePanel("PiggyBank", r, Vector2(-215, 720), Vector2(300, 120), palette::white, "ui_pill",
                          Vector2(1, 0));
  MakeLabel("Caption", piggy->transform(), "PIGGY BANK", 30, palette::title, Vector2(0, 30), Vector2(280, 44));
  form->txt_PiggyBank =
      MakeLabel("txt_PiggyBank", piggy->transform(), "0$", 52, palette::ink, Vector2(0, -16), Vector2(280, 64));

  // Play.
  auto* play = MakeButton("Btn_Play", r, "PLAY", Vector2(0, 330), Vector2(640, 210), palette::green, [self] {
    if (self) self->Btn_Play();
  }, 110, Vector2(0.5f, 0));

  // The offset points to the edge a piece sits at and must be large enough to hide it: PLAY has
  // its top at 330 + 105 = 435, so -700 puts it 265 below the screen's edge.
  SlideIn(form, PanelObject(gold), Vector2(-500, 0));
  SlideIn(form, settings->gameObject(), Vector2(400, 0));
  SlideIn(form, PanelObject(day), Vector2(0, 600));
  SlideIn(form, skin->gameObject(), Vector2(-400, 0));
  SlideIn(form, games->gameObject(), Vector2(-400, 0));
  SlideIn(form, offer->gameObject(), Vector2(500, 0));
  SlideIn(form, PanelObject(piggy), Vector2(500, 0));
  SlideIn(form, play->gameObject(), Vector2(0, -700));
  // What the capture overlay hides.
  for (engine::GameObject* go : {PanelObject(gold), settings->gameObject(), PanelObject(day), skin->gameObject(),
                                 games->gameObject(), offer->gameObject(), PanelObject(piggy), play->gameObject()})
    go->AddComponent<MKT_CanvasItem>();

  // A cover while the scene settles; it fades away by itself and never takes a tap.
  auto* cover = MakeBackdrop(r, palette::sky);
  cover->gameObject()->name = "fakeLoading";
  auto* fade = cover->gameObject()->AddComponent<engine::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.35f;
  // The fade runs on real time, so it still ends if the game's time is stopped. It starts whenever
  // the cover is switched on.
  fade->ignoreTimeScale = true;
  fade->playOnEnable = true;
  engine::Ref<engine::GameObject> coverObject(cover->gameObject());
  // Switching the cover off at the end makes it ready for another showing. The checked reference
  // covers the case where it was destroyed during the fade.
  fade->onComplete.AddListener([coverObject] {
    if (coverObject) coverObject->SetActive(false);
  });
  // Built switched off: the fade waits until the cover is turned on through the form's
  // fakeLoading.
  cover->gameObject()->SetActive(false);
  form->fakeLoading = cover->gameObject();
  (void)h;
}

}  // namespace

void BuildHomeScene() {
  RegisterShellSprites();
  HubObjects h = BuildHubObjects();
  engine::World* world = engine::World::current();
  // Every field is in place before the form wakes: its Awake looks for the root.
  if (world) world->BeginBatch();
  engine::GameObject* root = MakeLayer("Form_Home", h.formCanvas->transform());
  auto* form = root->AddComponent<Form_Home>();
  form->idForm = FormUI::Form_Home_reskin_2;
  // The hub gets the form twice: as the home form and as the one now open, since this scene starts
  // on it.
  h.hub->form_Home = form;
  h.hub->formCurrent = form;
  BuildStage(form);
  BuildForm(h, form, root);
  // Close the batch only after both builders, as they also add components whose fields are set
  // afterwards, such as the follower and the coin box.
  if (world) world->EndBatch();
}

}  // namespace shell
