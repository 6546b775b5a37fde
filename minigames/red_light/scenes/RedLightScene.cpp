/*
 * Builds the whole race scene in code and wires it together. BuildScene creates the race component
 * first, then passes it to the helpers, which make the field, dolls and interface and store what
 * they make in its lists and references. Racers, guards, weeds and dummies follow the same
 * pattern, with BuildScene doing the storing where a helper only returns its object. Several
 * things are left switched off here for the race to turn on later. The order matters: the
 * interface needs the finished dolls, and the camera follower needs the user's runner.
 */
#include "minigames/red_light/scenes/RedLightScene.h"

#include <string>

#include "core/helpers/TouchRotateSingle.h"
#include "core/hub/Form_GamePlay.h"
#include "core/root/Constant.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/red_light/AIConeDetection.h"
#include "minigames/red_light/AIPlayer.h"
#include "minigames/red_light/Army.h"
#include "minigames/red_light/ChangeArmy.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/MyPlayer.h"
#include "minigames/red_light/RaceCamera.h"
#include "minigames/red_light/RedLightGreenLight.h"
#include "minigames/red_light/Tutorial.h"

namespace red_light {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// Half the width of the running lane; the walls, guards, finish posts and lines are all placed
// from it.
constexpr float kFieldHalfWidth = 10;
constexpr float kDollZ = 74;
// The point from which the ranks and the first camera view are measured. The drawn start line lies
// 2 units ahead of it, at z -105.
constexpr float kStartZ = -107;
constexpr int kDolls = 3;

const Color kSand(0.93f, 0.80f, 0.58f);
const Color kLane(0.97f, 0.87f, 0.68f);
const Color kWall(0.55f, 0.80f, 0.93f);
const Color kRed(0.93f, 0.18f, 0.24f);
const Color kGreen(0.09f, 0.52f, 0.24f);
const Color kGuard(0.93f, 0.27f, 0.51f);

using shell::AddSound;
using shell::Solid;

// The race's patterns are faint.
MaterialPtr Mat(Color c, const char* name, const char* pattern = "", Vector2 scale = Vector2(1, 1)) {
  return shell::Mat(c, name, pattern, scale, 0.08f);
}

// The field: sand, a lighter running lane, walls, the start and finish lines, a tree behind the doll.
Transform* BuildField(RedLightGreenLight* race) {
  GameObject* field = GameObject::Create("Field");
  Transform* f = field->transform();
  // The slab is 1 thick and centred at -0.5, so its top is at height 0, where the racers stand. It
  // reaches from z -140 to 100, behind the last rank and beyond the doll.
  Solid(PrimitiveType::Cube, "Ground", f, Vector3(0, -0.5f, -20), Vector3(60, 1, 240),
        Mat(kSand, "Sand", "dots", Vector2(24, 90)));
  // The lane's top is at 0.01 and the lines begin there, so the layers do not share a surface and
  // flicker. It runs from z -110 to 66, a little past the finish.
  engine::AddPart(f, "Lane", PrimitiveType::Cube, Vector3(0, 0.005f, -22), Vector3(kFieldHalfWidth * 2, 0.01f, 176),
                  Mat(kLane, "Lane", "stripes", Vector2(1, 22)));
  // One material serves both side walls and the back wall, so its pattern colour is set once for
  // all three.
  auto wall = Mat(kWall, "Wall", "stripes", Vector2(1, 4));
  wall->patternColor = Color(0.98f, 0.98f, 1.0f, 1);
  for (float side : {-1.0f, 1.0f}) {
    Solid(PrimitiveType::Cube, "Wall", f, Vector3(side * (kFieldHalfWidth + 6), 5, -20), Vector3(1, 10, 240), wall);
  }
  // At 34 wide it reaches 17 to each side, past the outer faces of the side walls at 16.5, and
  // closes the corners.
  Solid(PrimitiveType::Cube, "BackWall", f, Vector3(0, 7, kDollZ + 10), Vector3(34, 14, 1), wall);
  auto white = Mat(Color(0.98f, 0.98f, 0.98f), "StartLine");
  engine::AddPart(f, "StartLine", PrimitiveType::Cube, Vector3(0, 0.02f, -105), Vector3(kFieldHalfWidth * 2, 0.02f, 0.4f),
                  white);
  // Line and posts hang from one group because Awake moves tran_Finish to zMax. The 60 here is
  // only the starting place; changing the finish means changing zMax.
  auto finish = engine::AddPartGroup(f, "Finish", Vector3(0, 0, 60));
  engine::AddPart(finish->transform(), "Line", PrimitiveType::Cube, Vector3(0, 0.02f, 0),
                  Vector3(kFieldHalfWidth * 2, 0.02f, 0.6f), Mat(kRed, "FinishLine"));
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(finish->transform(), "Post", PrimitiveType::Cylinder, Vector3(side * (kFieldHalfWidth + 0.5f), 1.5f, 0),
                    Vector3(0.3f, 1.5f, 0.3f), Mat(kRed, "FinishPost"));
  race->tran_Finish = finish->transform();
  // The tree the doll stands by.
  auto bark = Mat(Color(0.45f, 0.30f, 0.18f), "Bark");
  auto leaves = Mat(Color(0.30f, 0.62f, 0.28f), "Leaves");
  engine::AddPart(f, "Trunk", PrimitiveType::Cylinder, Vector3(-5, 4, kDollZ + 4), Vector3(1.4f, 4, 1.4f), bark);
  engine::AddPart(f, "Crown", PrimitiveType::Sphere, Vector3(-5, 10, kDollZ + 4), Vector3(9, 6, 8), leaves);
  engine::AddPart(f, "Crown2", PrimitiveType::Sphere, Vector3(-2, 9, kDollZ + 5), Vector3(6, 5, 5), leaves);
  return f;
}

// A doll: a tall girl in a dress whose whole figure turns, with glowing eyes and her own cone.
Doll* BuildDoll(int index, RedLightGreenLight* race, AIConeDetection** coneOut) {
  // There is one colour for each doll, indexed directly, so index must stay below kDolls and a
  // larger kDolls needs more colours. As dolls are listed in this order, levels 0, 1 and 2 get
  // orange, pink and blue, and level 3 starts over.
  const Color dresses[kDolls] = {Color(1.0f, 0.55f, 0.12f), Color(0.95f, 0.35f, 0.55f), Color(0.35f, 0.55f, 0.95f)};
  GameObject* root = GameObject::Create("Doll_" + std::to_string(index));
  root->transform()->SetPosition(Vector3(0, 0, kDollZ));
  engine::HumanoidLook look;
  look.name = "DollModel";
  look.cloth = Color(1.0f, 0.86f, 0.25f);
  look.trim = dresses[index];
  look.skin = Color(1.0f, 0.84f, 0.72f);
  look.hair = Color(0.10f, 0.08f, 0.08f);
  look.hairStyle = 5;
  look.bodyStyle = 1;
  look.scale = 6.5f;
  look.numbers = false;
  look.ragdoll = false;
  engine::Humanoid* model = engine::Humanoid::Build(root->transform(), look);
  model->animator()->SetBool("Idle", true);
  auto* doll = root->AddComponent<Doll>();
  // The tween turns the model and not the root. The face is on the model's +z side, so at 0 she
  // looks away from the racers and at 180 she looks down the field at them.
  auto* turn = model->gameObject()->AddComponent<engine::TweenRotation>();
  turn->from = Vector3(0, 0, 0);
  turn->to = Vector3(0, 180, 0);
  turn->duration = 0.5f;
  turn->ease = engine::Ease::InOutSine;
  doll->twn_Head = turn;
  Transform* head = model->skeleton()->GetBone(engine::HumanBone::Head);
  // Hung on the head bone, so the glow moves with the head as the figure turns.
  GameObject* eyes = engine::AddPartGroup(head, "EffectEye");
  auto glow = Mat(Color(1, 0.1f, 0.1f), "EyeGlow");
  glow->emission = Color(1, 0.15f, 0.1f);
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(eyes->transform(), "Eye", PrimitiveType::Sphere, Vector3(side * 0.075f, 0.02f, 0.19f),
                    Vector3(0.07f, 0.07f, 0.04f), glow);
  eyes->SetActive(false);
  doll->obj_EffectEye = eyes;
  GameObject* sing = GameObject::Create("AudioSing", root->transform());
  doll->audioSing = AddSound(sing, {{"doll_song_music", false}, {"red_light_alarm", false}});
  GameObject* around = GameObject::Create("AudioTurnAround", root->transform());
  doll->audioTurnAround = AddSound(around, {{"turn_whoosh", false}});
  // The eyes sit a metre up, looking back down the field at the racers.
  GameObject* eye = GameObject::Create("VisionCone", root->transform());
  // A child of the root, not of the turning model, so the view keeps pointing down the field
  // whichever way the figure faces.
  eye->transform()->SetLocalPosition(Vector3(0, 1.0f, -1.5f));
  eye->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
  auto* cone = eye->AddComponent<AIConeDetection>();
  // From the eye at z 72.5 this reaches z -127.5, well behind the second rank at -111.6, so the
  // whole course is within its length.
  cone->m_fConeLenght = 200;
  cone->m_fAngleOfView = 40;
  cone->m_iConeVisibilityPrecision = 360;
  cone->m_vStartDistanceCone = 1.5f;
  cone->m_MaskLayerToIgnore = engine::LayerMask::GetMask({"Character"});
  cone->m_PostionRedzone_Y = -0.97f;
  auto zone = Material::Create(Color(1, 0.12f, 0.12f, 0.11f), "RedZone");
  zone->emission = Color(0.25f, 0.02f, 0.02f);
  cone->m_matVisibilityCone = zone;
  *coneOut = cone;
  race->lstDoll.push_back(doll);
  // All dolls start switched off; Awake turns on the one chosen for the level.
  root->SetActive(false);
  return doll;
}

// A racer: a body that runs, a dressed humanoid that turns, blood, and its sounds.
PlayerBase* BuildRacer(Transform* parent, int index, Vector3 position) {
  const bool isUser = index == 0;
  GameObject* root = GameObject::Create(isUser ? "MyPlayer" : "AIPlayer_" + std::to_string(index), parent);
  root->transform()->SetLocalPosition(position);
  // The two pointer types have no common type of their own, so both branches are cast to the base
  // for the conditional to compile.
  PlayerBase* racer = isUser ? static_cast<PlayerBase*>(root->AddComponent<MyPlayer>())
                             : static_cast<PlayerBase*>(root->AddComponent<AIPlayer>());
  auto* body = root->AddComponent<engine::Rigidbody>();
  // Without gravity and with height and rotation frozen, contacts cannot tip, lift or turn the
  // body. Only the model inside it turns, through tran_Rotate.
  body->SetUseGravity(false);
  // Control_MyPlayer stops setting a velocity when the touch is released; this drag is what slows
  // the runner down.
  body->SetDrag(6);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  // With a height of 1.8 the capsule spans 0.03 to 1.83, so it stays just clear of the ground
  // instead of rubbing on it.
  capsule->SetCenter(Vector3(0, 0.93f, 0));
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  racer->rigid = body;
  racer->myCollider = capsule;

  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = isUser;
  o.isAddOutline = true;
  o.yaw = 0;
  // Each bot draws its number on its own, so two bots can have the same one; the user gets -1.
  o.stt = isUser ? -1 : engine::Random::RangeInclusive(1, 456);
  // The callback hands the parts of the built character to the racer. It captures local variables
  // by reference, so it must run before BuildRacer returns.
  meta::BuildCharacter(root->transform(), o, [&](meta::Character& c) {
    engine::Humanoid* h = c.humanoid;
    racer->animator = h->animator();
    racer->tran_Rotate = h->transform();
    racer->m_Ragdoll = h->ragdoll();
    racer->playerSkinManager = c.skin;
    racer->bodyColliderScript_Head = h->skeleton()->GetBone(engine::HumanBone::Head);
    racer->tran_Spine1 = h->skeleton()->GetBone(engine::HumanBone::Spine);
  });
  // Only the runner's own capsule is seen by the doll; the model's bones stay on the default layer.
  root->layer = PlayerBase::LayerCharacter();

  GameObject* blood = GameObject::Create("EffectBlood", root->transform());
  blood->transform()->SetLocalPosition(Vector3(0, 1.45f, 0));
  blood->transform()->SetLocalEulerAngles(Vector3(-60, 180, 0));
  shell::AddBurst(blood, {.count = 26, .lifetime = {0.5f, 0.9f}, .speed = {2.5f, 5.0f}, .size = {0.08f, 0.18f},
                          .color = Color(0.80f, 0.02f, 0.05f), .gravity = 1, .shapeAngle = 45, .maxParticles = 40});
  blood->SetActive(false);
  racer->effectBlood = blood;

  // The running sound has its own object because PauseSounds switches that whole object off, which
  // must not take the racer with it.
  GameObject* run = GameObject::Create("Audio_Run", root->transform());
  racer->audio_Run = AddSound(run, {{"run_steps_noise", true}}, false, true);
  GameObject* die = GameObject::Create("Audio_Die", root->transform());
  racer->audio_Die = AddSound(die, {{"gun_shot_hit", false}});
  return racer;
}

// A guard in a pink suit and a black mask, rifle or pistol raised.
GameObject* BuildGuard(Transform* parent, Ani_State pose) {
  GameObject* root = GameObject::Create("Guard", parent);
  engine::HumanoidLook look;
  look.name = "GuardModel";
  look.cloth = kGuard;
  look.trim = Color(0.15f, 0.12f, 0.15f);
  look.shoes = Color(0.12f, 0.12f, 0.14f);
  look.hairStyle = -1;
  look.bodyStyle = 0;
  look.numbers = false;
  look.ragdoll = false;
  look.scale = 1.1f;
  engine::Humanoid* h = engine::Humanoid::Build(root->transform(), look);
  auto black = Mat(Color(0.08f, 0.08f, 0.1f), "Mask");
  Transform* head = h->skeleton()->GetBone(engine::HumanBone::Head);
  // The hood is slightly larger than the mask but set 0.05 further back, so the mask shows at the
  // face and the hood covers the rest of the head.
  engine::AddPart(head, "Mask", PrimitiveType::Sphere, Vector3(0, 0.02f, 0.02f), Vector3(0.43f, 0.45f, 0.43f), black);
  engine::AddPart(head, "Hood", PrimitiveType::Sphere, Vector3(0, 0.06f, -0.03f), Vector3(0.47f, 0.47f, 0.47f),
                  Mat(kGuard, "Hood"));
  auto white = Mat(Color(0.95f, 0.95f, 0.95f), "Sign");
  white->emission = Color(0.3f, 0.3f, 0.3f);
  engine::AddPart(head, "Sign", PrimitiveType::Sphere, Vector3(0, 0.02f, 0.22f), Vector3(0.1f, 0.1f, 0.02f), white);
  Transform* hand = h->skeleton()->GetBone(engine::HumanBone::RightHand);
  // The pose decides the weapon. The rifle is 0.75 long and centred 0.25 ahead of the hand, so it
  // sticks out 0.625 in front; the pistol, 0.22 long, reaches 0.21.
  const bool rifle = pose == Ani_State::Attack_Army_AK;
  engine::AddPart(hand, "Gun", PrimitiveType::Cube, Vector3(0, -0.02f, rifle ? 0.25f : 0.1f),
                  Vector3(0.07f, 0.1f, rifle ? 0.75f : 0.22f), black);
  auto* army = root->AddComponent<Army>();
  army->animator = h->animator();
  army->ani = pose;
  return root;
}

// A row of guards along one side, placed on its markers by the row tool.
void BuildGuardRow(Transform* parent, float x, Ani_State pose) {
  GameObject* row = GameObject::Create(x < 0 ? "ArmyLeft" : "ArmyRight", parent);
  const float zs[] = {30, 66};
  for (float z : zs) {
    GameObject* marker = GameObject::Create("Marker", row->transform());
    marker->transform()->SetPosition(Vector3(x, 0, z));
    // The angles mirror each other: 125 on the left and 235 on the right both turn a guard inwards
    // and back towards the racers.
    marker->transform()->SetEulerAngles(Vector3(0, x < 0 ? 125 : 235, 0));
  }
  // The row's two end posts are not markers.
  for (float z : {20.0f, 76.0f}) {
    GameObject* end = GameObject::Create("End", row->transform());
    end->transform()->SetPosition(Vector3(x, 0, z));
  }
  auto* tool = row->AddComponent<ChangeArmy>();
  // The factory keeps its own copy of pose, because it can be called after this function's
  // parameters are gone. It passes no parent, which leaves the placing to the tool.
  tool->enemy = engine::Prefab("Guard", [pose] { return BuildGuard(nullptr, pose); });
  // Comes last, since the tool needs the markers and the prefab to be there.
  tool->switchE();
}

// A clump of weeds the racers can hide in.
void BuildWeeds(Transform* parent, Vector3 position) {
  GameObject* clump = GameObject::Create("Weeds", parent);
  clump->tag = "buildings";
  clump->transform()->SetLocalPosition(position);
  auto* box = clump->AddComponent<engine::BoxCollider>();
  // A trigger reports contact without blocking, so racers can run into the clump.
  box->SetIsTrigger(true);
  box->SetCenter(Vector3(0, 0.9f, 0));
  box->SetSize(Vector3(2.6f, 1.8f, 2.2f));
  auto leaf = Mat(Color(0.26f, 0.62f, 0.22f), "Weed");
  auto leaf2 = Mat(Color(0.36f, 0.72f, 0.26f), "Weed2");
  engine::AddPart(clump->transform(), "Bush", PrimitiveType::Sphere, Vector3(-0.6f, 0.8f, 0), Vector3(1.7f, 1.8f, 1.7f), leaf);
  engine::AddPart(clump->transform(), "Bush", PrimitiveType::Sphere, Vector3(0.6f, 0.9f, 0.2f), Vector3(1.8f, 2.0f, 1.7f), leaf2);
  engine::AddPart(clump->transform(), "Bush", PrimitiveType::Sphere, Vector3(0, 0.6f, -0.5f), Vector3(1.5f, 1.3f, 1.4f), leaf);
}

// A stuffed dummy that takes one shot for whoever carries it.
Transform* BuildDummy(Transform* parent, int index) {
  GameObject* dummy = GameObject::Create("Dummy_" + std::to_string(index), parent);
  dummy->tag = "Element";
  auto* box = dummy->AddComponent<engine::BoxCollider>();
  // Also a trigger, so a dummy lying in the way does not stop a runner. The box is 1.2 high and
  // centred at 0.6, which puts its base on the ground.
  box->SetIsTrigger(true);
  box->SetCenter(Vector3(0, 0.6f, 0));
  box->SetSize(Vector3(1.2f, 1.2f, 1.2f));
  auto straw = Mat(Color(0.90f, 0.76f, 0.45f), "Straw");
  auto cloth = Mat(Color(0.60f, 0.35f, 0.75f), "DummyCloth");
  engine::AddPart(dummy->transform(), "Body", PrimitiveType::Capsule, Vector3(0, 0.55f, 0), Vector3(0.45f, 0.35f, 0.35f), cloth);
  engine::AddPart(dummy->transform(), "Head", PrimitiveType::Sphere, Vector3(0, 1.05f, 0), Vector3(0.36f, 0.36f, 0.36f), straw);
  engine::AddPart(dummy->transform(), "Arms", PrimitiveType::Capsule, Vector3(0, 0.7f, 0), Vector3(0.16f, 0.45f, 0.16f), straw,
                  Vector3(0, 0, 90));
  return dummy->transform();
}

// A sign at the top: "GREEN LIGHT" or "RED LIGHT".
GameObject* LightSign(Transform* ui, const char* name, const char* text, Color color) {
  // Placed 180 below the timer, more than the height of either panel, so the two do not overlap.
  auto* sign = shell::MakePanel(name, ui, Vector2(0, -330), Vector2(620, 130), color, "ui_pill", Vector2(0.5f, 1));
  shell::MakeLabel("Text", sign->transform(), text, 70, shell::palette::white, Vector2(0, 2), Vector2(600, 120));
  GameObject* go = shell::PanelObject(sign);
  go->SetActive(false);
  return go;
}

// A full-screen tint that fades out and switches itself off.
GameObject* Flash(Transform* ui, const char* name, Color color, float seconds, bool fades) {
  auto* image = shell::MakeBackdrop(ui, color);
  GameObject* go = image->gameObject();
  go->name = name;
  // Without fades the seconds value is unused and the tint stays on until something switches it
  // off. With it, playOnEnable replays the fade from the full alpha each time the object is
  // switched on.
  if (fades) {
    auto* fade = go->AddComponent<engine::TweenAlpha>();
    fade->from = color.a;
    fade->to = 0;
    fade->duration = seconds;
    fade->playOnEnable = true;
    // The callback holds a Ref and tests it, so it does nothing if the tint has been destroyed
    // before the fade ends.
    engine::Ref<GameObject> self(go);
    fade->onComplete.AddListener([self] {
      if (self) self->SetActive(false);
    });
  }
  go->SetActive(false);
  return go;
}

void BuildInterface(shell::MiniGameScene& s, RedLightGreenLight* race, const std::vector<Doll*>& dolls) {
  Transform* ui = s.ui;
  Form_GamePlay* form = s.form;
  race->obj_EffectRedLight = Flash(ui, "EffectRedLight", Color(1, 0.05f, 0.05f, 0.14f), 0, false);
  race->obj_EffectDie = Flash(ui, "EffectDie", Color(0.85f, 0, 0, 0.5f), 0.8f, true);

  auto* timer = shell::MakePanel("Time", ui, Vector2(0, -150), Vector2(380, 140), Color(0.12f, 0.12f, 0.18f, 0.85f),
                                 "ui_pill", Vector2(0.5f, 1));
  // The race writes the clock through this label: Awake sets the first text and Countdown each
  // second's. The text here matches the 30 seconds that Awake sets.
  form->txt_Time = shell::MakeLabel("Txt_Time", timer->transform(), "00:30", 84, shell::palette::white, Vector2(0, 2),
                                    Vector2(360, 130));
  shell::SlideIn(form, shell::PanelObject(timer), Vector2(0, 500));
  form->soundLast10Serconds = AddSound(form->gameObject(), {{"countdown_last_ten_tick", false}});

  GameObject* green = LightSign(ui, "ImgGreenLight", "GREEN LIGHT", kGreen);
  GameObject* red = LightSign(ui, "ImgRedLight", "RED LIGHT", kRed);
  // All dolls share one pair of signs, which works because Awake switches on a single doll.
  for (Doll* d : dolls) {
    d->obj_ImgGreenLight = green;
    d->obj_ImgRedLight = red;
  }

  // The script sits on its own object beside the visible hint, not on it. It switches obj_All off
  // and must keep running to bring it back.
  GameObject* hint = GameObject::Create("Tutorial", ui);
  auto* tutorial = hint->AddComponent<Tutorial>();
  GameObject* all = shell::MakeRect("All", ui, Vector2(0, 330), Vector2(900, 420), Vector2(0.5f, 0));
  auto* pill = shell::MakePanel("Hint", all->transform(), Vector2(0, -40), Vector2(760, 150), shell::palette::white, "ui_pill");
  shell::MakeLabel("Text", pill->transform(), "HOLD TO RUN", 76, shell::palette::ink, Vector2(0, 2), Vector2(740, 140));
  auto* finger = shell::MakePanel("Finger", all->transform(), Vector2(300, -150), Vector2(120, 120), shell::palette::yellow, "ui_circle");
  auto* pulse = shell::PanelObject(finger)->AddComponent<engine::TweenScale>();
  // Shrinks to 0.8 and grows back, 0.45 s each way, so one full pulse takes 0.9 s and repeats
  // without end.
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(0.8f, 0.8f, 1);
  pulse->duration = 0.45f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  tutorial->obj_All = all;
}

}  // namespace

void BuildScene() {
  // The results are dropped; the calls stand here so that both layers are asked for before
  // BuildDoll looks up the Character mask by name.
  PlayerBase::LayerCharacter();
  PlayerBase::LayerCharacterNoPlay();
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::RedLightGreenLight_reskin, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  // Stays open until the function ends. The race's Awake reads lists that are only filled further
  // down, so it must not run in the middle of the build.
  engine::BatchScope batch(world);

  GameObject* raceObject = GameObject::Create("RedLightGreenLight");
  auto* race = raceObject->AddComponent<RedLightGreenLight>();
  raceObject->AddComponent<TouchRotateSingle>();
  // RedLightGreenLight::Current() finds the race through this field, and so does the tap hint that
  // starts it.
  s.form->redLightGreenLight = race;

  // Uses RaceCamera's default offset and look-ahead, measured from kStartZ. The view therefore
  // moves little when RaceCamera's Start snaps to the runner at z -109.2: from z -117.5 to -119.7.
  // Change the two together.
  auto* camera = shell::MakeCamera(Vector3(0, 7.5f, kStartZ - 10.5f), Vector3(0, 0, kStartZ + 14),
                                   Color(0.56f, 0.80f, 0.98f), 56);
  // The back wall is about 204 away from the first view, so 400 covers the whole field.
  camera->farClipPlane = 400;
  shell::MakeSun();
  Transform* field = BuildField(race);

  std::vector<Doll*> dolls;
  for (int i = 0; i < kDolls; ++i) {
    AIConeDetection* cone = nullptr;
    dolls.push_back(BuildDoll(i, race, &cone));
  }

  // Every racer under one unrotated parent, so local z is the distance along the field.
  GameObject* players = GameObject::Create("Players");
  for (int i = 0; i < Constant::totalPlayer; ++i) {
    // Two ranks across the start, the user's runner in the middle of the first.
    const int slot = i == 0 ? 4 : (i <= 4 ? i - 1 : i);
    // The slots are a reordering without gaps: the user takes 4, bots 1 to 4 take 0 to 3, and the
    // others keep their index. Racer 12 has column 2 and rank 1, so x is -8.1 + 3.6 + 0.9 = -3.6
    // and z is -111.6. The half-column shift puts the second rank behind the gaps of the first.
    const int column = slot % 10, rank = slot / 10;
    const Vector3 p(-8.1f + 1.8f * static_cast<float>(column) + (rank ? 0.9f : 0), 0,
                    kStartZ - 2.2f - 2.4f * static_cast<float>(rank));
    PlayerBase* racer = BuildRacer(players->transform(), i, p);
    // The push order fixes the ids. The user must come first, because the race treats index 0 as
    // the user and the rest as bots.
    race->listAllPlayer.push_back(racer);
    if (i == 0) race->myPlayer = static_cast<MyPlayer*>(racer);
  }

  // At 13 from the middle the guards stand outside the lane, which ends at 10, and inside the
  // walls, whose inner faces are at 15.5.
  BuildGuardRow(field, -(kFieldHalfWidth + 3), Ani_State::Attack_Army_AK);
  BuildGuardRow(field, kFieldHalfWidth + 3, Ani_State::Attack_Army_Pistol);

  GameObject* weeds = GameObject::Create("ListWeeds", field);
  const Vector3 clumps[] = {{-6, 0, -70}, {4, 0, -52}, {-2, 0, -30}, {6.5f, 0, -10}, {-6.5f, 0, 8}, {2, 0, 28}};
  for (const Vector3& c : clumps) BuildWeeds(weeds->transform(), c);
  // Off by default; Awake shows the weeds from level 2 upwards.
  weeds->SetActive(false);
  race->obj_ListWeeds = weeds;

  GameObject* spots = GameObject::Create("PositionDummy", field);
  // There must be at least as many places as dummies for all of them to be used. With six places
  // and three dummies, three stay empty and the layout differs between races.
  const Vector3 places[] = {{-5, 0, -85}, {5, 0, -80}, {0, 0, -62}, {-7, 0, -40}, {7, 0, -20}, {-3, 0, 0}};
  for (const Vector3& p : places) {
    GameObject* spot = GameObject::Create("Spot", spots->transform());
    spot->transform()->SetLocalPosition(p);
    race->listPositionDummy.push_back(spot->transform());
  }
  // Unplaced dummies wait out of play.
  GameObject* store = GameObject::Create("Dummies", field);
  // At level 0 all the dummies stay under this switched-off object. From level 1 Awake moves them
  // out to their spots.
  store->SetActive(false);
  for (int k = 0; k < 3; ++k) race->listDummy.push_back(BuildDummy(store->transform(), k));

  BuildInterface(s, race, dolls);

  auto* follow = camera->gameObject()->AddComponent<RaceCamera>();
  // Read without a check, so the racer loop must have run first and made racer 0, which needs
  // totalPlayer to be at least 1.
  follow->target = race->myPlayer->transform();
}

}  // namespace red_light
