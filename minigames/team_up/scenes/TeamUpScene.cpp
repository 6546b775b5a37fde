/*
 * Builds the whole scene in code and wires its objects to each other. BuildScene makes the
 * managers first, because the body materials come from the game manager's colours, then the arena,
 * the spawn grid, the player, the spawner, the camera and the interface. Bots and circles are not
 * placed here: they are handed over as prefabs whose lambdas build an object when run. The
 * animation clips find their targets by child path, such as "Body/HandL", so the part names in
 * BuildBean and the paths in BodyController must change together. The state names are shared in
 * the same way with the code that plays them.
 */
#include "minigames/team_up/scenes/TeamUpScene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/HubObjects.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/team_up/TeamUp_Bot.h"
#include "minigames/team_up/TeamUp_CameraFollow.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_DanhDau.h"
#include "minigames/team_up/TeamUp_DynamicJoystick.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"
#include "minigames/team_up/TeamUp_PlayerControl.h"
#include "minigames/team_up/TeamUp_SpawnPlayer.h"
#include "minigames/team_up/TeamUp_UIManager.h"

namespace team_up {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using shell::Hold;
using shell::Keys;
using shell::Mat;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Used both where the body mesh is placed and as the resting height in the clips, so that
// animating a bean does not shift it from where it was built.
constexpr float kBodyY = 0.2f;  // the bean's middle above the floor

// Materials that look the same on every bean; the body colour is kept apart because it changes
// with the team.
struct Looks {
  MaterialPtr visor = shell::Glow(Color(0.12f, 0.16f, 0.26f), "Visor", 0.2f);
  MaterialPtr glove = Mat(Color(0.98f, 0.98f, 0.98f), "Glove");
  MaterialPtr shadow = Mat(Color(0.05f, 0.05f, 0.12f, 0.35f), "Shadow");
  MaterialPtr mark = shell::Glow(Color(0.95f, 0.1f, 0.15f), "DeathMark", 0.6f);
  MaterialPtr ring = shell::Glow(Color(1.0f, 0.85f, 0.2f, 0.8f), "PlayerRing", 0.7f);
};

// The set is made on the first call and kept from then on, so the player and the bots share five
// materials instead of making five each.
Looks& TheLooks() {
  static Looks looks;
  return looks;
}

// Bodies without a team are white; in a team they take their circle's colour.
std::vector<MaterialPtr> BodyMaterials(const std::vector<Color>& colors) {
  // Slot 0 is the look without a team, so the colour at index i ends up in slot i + 1. BuildScene
  // relies on slot 0 when it dresses the player and the bots.
  std::vector<MaterialPtr> out{Mat(Color(0.93f, 0.93f, 0.96f), "Body_NoTeam")};
  for (size_t i = 0; i < colors.size(); ++i) {
    const Color c = colors[i];
    // Squeezes each channel into 0.05 to 0.95: a full 1.0 becomes 0.95 and a 0 becomes 0.05, so no
    // body is pure black or fully saturated.
    out.push_back(Mat(Color(c.r * 0.9f + 0.05f, c.g * 0.9f + 0.05f, c.b * 0.9f + 0.05f), "Body_Team" + std::to_string(i)));
  }
  return out;
}

// The lambda runs once, on the first call, and the player and the bots then share the one
// read-only controller.
std::shared_ptr<const engine::AnimatorController> BodyController() {
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("isRun");
    auto& l = c->AddLayer("Base Layer");
    auto idle = std::make_shared<engine::PropertyClip>("Idle", 1.2f, true);
    // The first and last keys are equal, so the loop joins without a jump.
    idle->LocalPosition("Body", Hold(0), Keys({{0, kBodyY}, {0.6f, kBodyY + 0.012f}, {1.2f, kBodyY}}), Hold(0));
    // Keyed at zero on purpose: Run, Punch and Die tilt the body, and this writes it upright again
    // when Idle takes over.
    idle->LocalEulerAngles("Body", Hold(0), Hold(0), Hold(0));
    idle->LocalPosition("Body/HandL", Hold(-0.62f), Hold(-0.1f), Hold(0.2f));
    idle->LocalPosition("Body/HandR", Hold(0.62f), Hold(-0.1f), Hold(0.2f));
    auto run = std::make_shared<engine::PropertyClip>("Run", 0.4f, true);
    // Two bounces in one 0.4 second loop, one for each step of the stride.
    run->LocalPosition("Body", Hold(0),
                       Keys({{0, kBodyY}, {0.1f, kBodyY + 0.035f}, {0.2f, kBodyY}, {0.3f, kBodyY + 0.035f}, {0.4f, kBodyY}}),
                       Hold(0));
    run->LocalEulerAngles("Body", Hold(14), Hold(0), Keys({{0, -8}, {0.2f, 8}, {0.4f, -8}}));
    // The gloves swing in opposition: at 0 the left is forward at 0.5 and the right back at -0.4,
    // and at 0.2 they have changed places.
    run->LocalPosition("Body/HandL", Hold(-0.62f), Hold(-0.1f), Keys({{0, 0.5f}, {0.2f, -0.4f}, {0.4f, 0.5f}}));
    run->LocalPosition("Body/HandR", Hold(0.62f), Hold(-0.1f), Keys({{0, -0.4f}, {0.2f, 0.5f}, {0.4f, -0.4f}}));
    auto punch = std::make_shared<engine::PropertyClip>("Punch", 0.44f, false);
    punch->LocalPosition("Body", Hold(0), Hold(kBodyY), Hold(0));
    punch->LocalEulerAngles("Body", Keys({{0, 0}, {0.15f, 18}, {0.44f, 0}}), Hold(0), Hold(0));
    // Only the right glove strikes. It moves inward from 0.62 to 0.3 while reaching forward to
    // 1.3, peaks at 0.15 together with the body's lean, and is back at its resting place by 0.44.
    punch->LocalPosition("Body/HandR", Keys({{0, 0.62f}, {0.15f, 0.3f}, {0.44f, 0.62f}}), Hold(0.05f),
                         Keys({{0, 0.2f}, {0.15f, 1.3f}, {0.44f, 0.2f}}));
    auto die = std::make_shared<engine::PropertyClip>("Die", 0.5f, false);
    die->LocalEulerAngles("Body", Keys({{0, 0}, {0.35f, -90}}), Hold(0), Hold(0));
    // The body is 0.28 wide, so a height of 0.14 leaves it lying on the floor once it has tipped
    // by 90 degrees.
    die->LocalPosition("Body", Hold(0), Keys({{0, kBodyY}, {0.35f, 0.14f}}), Hold(0));
    auto standUp = std::make_shared<engine::PropertyClip>("StandUp", 1.2f, false);
    // Starts in the pose where Die ends, -90 degrees at height 0.14, so that playing it after Die
    // shows no jump. The body lies still until 0.4 and is upright at 1.0, with the rest of the
    // clip as a pause.
    standUp->LocalEulerAngles("Body", Keys({{0, -90}, {0.4f, -90}, {1.0f, 0}}), Hold(0), Hold(0));
    standUp->LocalPosition("Body", Hold(0), Keys({{0, 0.14f}, {0.4f, 0.14f}, {1.0f, kBodyY}}), Hold(0));
    l.AddState("Idle", idle);
    l.AddState("Run", run);
    l.AddState("Punch", punch);
    l.AddState("Die", die);
    l.AddState("StandUp", standUp);
    l.SetDefaultState("Idle");
    // Only Idle and Run are linked, through isRun. Punch, Die and StandUp have no transitions in
    // or out, so code must start them by name and also start whatever follows them.
    l.AddTransition("Idle", "Run").If("isRun").Duration(0.1f);
    l.AddTransition("Run", "Idle").IfNot("isRun").Duration(0.1f);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return shared;
}

// A round bean with a visor and gloves, under `t`:
//   0 Shadow, 1 Ring (the player's, hidden on bots), 2 DeathMark (hidden), 3 Hat, 4 Body (the
//   coloured mesh, with the visor and gloves on it).
void BuildBean(Transform* t, bool isPlayer, const MaterialPtr& noTeam) {
  // Parts are added in the order of the list above, and that order is the child index. Adding or
  // moving a part changes the indices of those after it.
  Looks& looks = TheLooks();
  engine::AddPart(t, "Shadow", PrimitiveType::Cylinder, Vector3(0, 0.005f, 0), Vector3(0.34f, 0.003f, 0.34f), looks.shadow);
  engine::MeshRenderer* ring =
      engine::AddPart(t, "Ring", PrimitiveType::Cylinder, Vector3(0, 0.008f, 0), Vector3(0.46f, 0.002f, 0.46f), looks.ring);
  // Bots get the ring too, only switched off, so the later children keep the same index on both
  // kinds of bean.
  ring->gameObject()->SetActive(isPlayer);
  GameObject* mark = engine::AddPartGroup(t, "DeathMark", Vector3(0, 0.55f, 0));
  engine::AddPart(mark->transform(), "Stroke", PrimitiveType::Cube, Vector3::zero, Vector3(0.26f, 0.05f, 0.05f), looks.mark,
                  Vector3(0, 0, 45));
  // The second stroke shares the centre of the first and leans the other way, 45 against -45
  // degrees, which makes the cross.
  engine::AddPart(mark->transform(), "Stroke", PrimitiveType::Cube, Vector3::zero, Vector3(0.26f, 0.05f, 0.05f), looks.mark,
                  Vector3(0, 0, -45));
  mark->AddComponent<TeamUp_DanhDau>();
  mark->SetActive(false);
  // The group is made even when it stays empty on a bot, because Body has to remain child 4.
  GameObject* hat = engine::AddPartGroup(t, "Hat", Vector3(0, 0.42f, 0));
  if (isPlayer) {
    engine::AddPart(hat->transform(), "Crown", PrimitiveType::Cone, Vector3::zero, Vector3(0.12f, 0.1f, 0.12f), looks.ring);
  }
  engine::MeshRenderer* body =
      engine::AddPart(t, "Body", PrimitiveType::Capsule, Vector3(0, kBodyY, 0), Vector3(0.28f, 0.2f, 0.28f), noTeam);
  // The visor and gloves hang under the body so that they follow its lean and bounce. Their
  // numbers are in the body's scaled space: a glove at x 0.62 sits about 0.17 from the middle,
  // 0.62 times 0.28.
  Transform* b = body->transform();
  engine::AddPart(b, "Visor", PrimitiveType::Sphere, Vector3(0, 0.35f, 0.36f), Vector3(0.64f, 0.4f, 0.3f), looks.visor);
  engine::AddPart(b, "HandL", PrimitiveType::Sphere, Vector3(-0.62f, -0.1f, 0.2f), Vector3(0.3f, 0.42f, 0.3f), looks.glove);
  engine::AddPart(b, "HandR", PrimitiveType::Sphere, Vector3(0.62f, -0.1f, 0.2f), Vector3(0.3f, 0.42f, 0.3f), looks.glove);
}

engine::CapsuleCollider* AddCapsule(GameObject* go) {
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  // Centred on the same height as the body mesh. With a height of 0.42 it spans from -0.01 to
  // 0.41, so it just reaches the floor.
  capsule->SetCenter(Vector3(0, 0.2f, 0));
  capsule->SetRadius(0.14f);
  capsule->SetHeight(0.42f);
  return capsule;
}

engine::Rigidbody* AddBody(GameObject* go) {
  auto* rb = go->AddComponent<engine::Rigidbody>();
  // Light and damped: a punch of 150 carries a body about a metre, out of its circle.
  rb->SetMass(1);
  rb->SetDrag(2.5f);
  // Without this a push would tip the capsule over; falling down is left to the Die clip, which
  // tilts only the visible body.
  rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  return rb;
}

engine::Prefab BotTemplate(const MaterialPtr& noTeam) {
  // The lambda captures the material pointer by value, so the material lives as long as the prefab
  // can still build bots.
  return engine::Prefab("TeamUp_Bot", [noTeam] {
    engine::BatchScope batch(engine::World::current());
    GameObject* root = GameObject::Create("Bot");
    BuildBean(root->transform(), false, noTeam);
    AddBody(root);
    AddCapsule(root);
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = 1.5f;
    // Equal to the agentRadius that BuildScene puts in the navigation settings, so that a bot fits
    // the paths laid out for it. Change the two together.
    agent->radius = 0.15f;
    agent->height = 0.45f;
    agent->acceleration = 12;
    agent->angularSpeed = 540;
    root->AddComponent<engine::Animator>()->SetController(BodyController());
    root->AddComponent<TeamUp_Bot>();
    return root;
  });
}

engine::Prefab CircleTemplate() {
  return engine::Prefab("TeamUp_Circle", [] {
    engine::BatchScope batch(engine::World::current());
    GameObject* root = GameObject::Create("Circle");
    GameObject* disc = GameObject::Create("Disc", root->transform());
    // Lifted just above the beans' shadows at 0.005 and the player's ring at 0.008, so the flat
    // layers do not flicker through each other.
    disc->transform()->SetLocalPosition(Vector3(0, 0.012f, 0));
    // A quarter turn about X lays the sprite flat on the floor, and billboard is turned off below
    // so that it does not swing round to face the camera.
    disc->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
    auto* sprite = disc->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "circle";
    sprite->billboard = false;
    sprite->size = Vector2(1, 1);
    GameObject* sparkles = GameObject::Create("Sparkles", root->transform());
    // The opposite quarter turn points the emitter's forward axis up, so the sparks rise from the
    // disc.
    sparkles->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    sparkles->transform()->SetLocalScale(Vector3(0.002f, 0.002f, 0.002f));
    auto* fx = sparkles->AddComponent<engine::ParticleSystem>();
    fx->startLifetime = engine::ParticleRange(0.6f, 1.1f);
    fx->startSpeed = engine::ParticleRange(0.3f, 0.7f);
    fx->startSize = engine::ParticleRange(0.03f, 0.07f);
    fx->rateOverTime = 14;
    fx->shapeAngle = 5;
    fx->shapeRadius = 0.4f;
    fx->maxParticles = 20;
    GameObject* label = GameObject::Create("Places", root->transform());
    label->transform()->SetLocalPosition(Vector3(0, 0.55f, 0));
    auto* text = label->AddComponent<engine::WorldText>();
    text->fontSize = 10;
    text->characterSize = 0.16f;
    text->bold = true;
    text->color = Color(1, 1, 1, 1);
    // The label starts hidden, and the circle component gets its text through textCircle below, so
    // it can fill it in.
    label->SetActive(false);
    auto* animator = root->AddComponent<engine::Animator>();
    // Local to the lambda but static: the first circle builds the controller and later ones reuse
    // it.
    static const std::shared_ptr<const engine::AnimatorController> appear = [] {
      auto c = std::make_shared<engine::AnimatorController>();
      auto& l = c->AddLayer("Base Layer");
      auto pop = std::make_shared<engine::PropertyClip>("Appear", 0.6f, false);
      // The empty path targets the circle's own root. It grows past its size to 2.5 and settles at
      // 2.2, so a disc of size 1 ends up 2.2 wide. Y is held at 1 to keep the heights of the disc
      // and the label as they were set.
      pop->LocalScale("", Keys({{0, 0}, {0.35f, 2.5f}, {0.6f, 2.2f}}), Hold(1), Keys({{0, 0}, {0.35f, 2.5f}, {0.6f, 2.2f}}));
      l.AddState("Appear", pop);
      return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    animator->SetController(appear);
    root->AddComponent<TeamUp_Circle>()->textCircle = text;
    return root;
  });
}

// The arena: a bright round-cornered floor over a dark void, a low rim, stands of colour.
void BuildArena() {
  GameObject* arena = GameObject::Create("Arena");
  Transform* a = arena->transform();
  auto floor = Mat(Color(0.80f, 0.76f, 0.96f), "Floor", "checker", Vector2(9, 20), 0.1f);
  // The slab is 0.5 thick and centred at -0.25, which puts its top at height 0, the level where
  // the spawn locations and the beans' feet are.
  shell::Solid(PrimitiveType::Cube, "Floor", a, Vector3(-0.05f, -0.25f, 4.49f), Vector3(4.8f, 0.5f, 10.4f), floor);
  auto rim = shell::Glow(Color(1.0f, 0.55f, 0.75f), "Rim", 0.35f);
  // Each pass adds one long and one short side. The floor is 4.8 wide, so its edge is 2.4 from the
  // middle; a rim 0.2 wide centred at 2.5 starts exactly there. The short sides fit the same way,
  // at 5.2 and 5.3.
  for (float side : {-1.0f, 1.0f}) {
    shell::Solid(PrimitiveType::Cube, "Rim", a, Vector3(-0.05f + side * 2.5f, 0.1f, 4.49f), Vector3(0.2f, 0.2f, 10.6f), rim);
    shell::Solid(PrimitiveType::Cube, "Rim", a, Vector3(-0.05f, 0.1f, 4.49f + side * 5.3f), Vector3(5.2f, 0.2f, 0.2f), rim);
  }
  // Stands of cheering colour blocks around it.
  const Color crowd[4] = {Color(0.98f, 0.78f, 0.2f), Color(0.55f, 0.4f, 0.95f), Color(0.3f, 0.85f, 0.5f),
                          Color(0.98f, 0.45f, 0.35f)};
  std::vector<MaterialPtr> seats;
  // One material for each colour, shared by all 72 seats (3 rows, 12 places, 2 sides).
  for (int i = 0; i < 4; ++i) seats.push_back(Mat(crowd[i], "Stand" + std::to_string(i)));
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 12; ++k) {
      const float z = -0.4f + k * 0.9f;
      for (float side : {-1.0f, 1.0f}) {
        // Rows farther out are taller, with tops at 0.3, 0.75 and 1.2, so each shows over the one
        // in front. Adding row to k shifts the colours by one place per row, which gives diagonal
        // stripes.
        engine::AddPart(a, "Seat", PrimitiveType::Cube, Vector3(side * (3.0f + row * 0.5f), 0.15f + row * 0.3f, z),
                        Vector3(0.4f, 0.3f + row * 0.3f, 0.8f), seats[static_cast<size_t>((k + row) % 4)]);
      }
    }
  }
}

// Lays out seven rows of five. The position in the returned list matters, because kPlayerLocation
// is an index into it.
std::vector<engine::Ref<Transform>> BuildLocations() {
  std::vector<engine::Ref<Transform>> out;
  GameObject* holder = GameObject::Create("Locations");
  for (int i = 0; i < TeamUp_SpawnPlayer::kLocations; ++i) {
    const int row = i / 5, col = i % 5;
    GameObject* at = GameObject::Create("Location_" + std::to_string(i), holder->transform());
    // Odd rows move 0.2 sideways so the grid looks less strict. Index 22 is row 4, column 2: x is
    // -1.8 + 1.8 = 0 and z is 0.2 + 5.8 = 6. The outermost places, x from -1.8 to 2.0 and z from
    // 0.2 to 8.9, stay inside the rim.
    at->transform()->SetPosition(Vector3(-1.8f + col * 0.9f + (row % 2) * 0.2f, 0, 0.2f + row * 1.45f));
    out.push_back(at->transform());
  }
  return out;
}

GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// Builds two states without a transition, so the owner switches by playing a name. The names are
// parameters because they must match the strings the interface code plays.
std::shared_ptr<const engine::AnimatorController> PulseController(const char* still, const char* moving, bool loop) {
  auto c = std::make_shared<engine::AnimatorController>();
  auto& l = c->AddLayer("Base Layer");
  auto rest = std::make_shared<engine::PropertyClip>(still, 0.1f, false);
  // Holding the scale at 1 is what restores the normal size when the pulse is cut off halfway, say
  // at 1.2.
  rest->LocalScale("", Hold(1), Hold(1), Hold(1));
  auto pulse = std::make_shared<engine::PropertyClip>(moving, 0.5f, loop);
  pulse->LocalScale("", Keys({{0, 1}, {0.25f, 1.25f}, {0.5f, 1}}), Keys({{0, 1}, {0.25f, 1.25f}, {0.5f, 1}}), Hold(1));
  l.AddState(still, rest);
  l.AddState(moving, pulse);
  return c;
}

// Hidden is the default and holds the scale at zero, so the banner stays active in the scene but
// cannot be seen until Popup_Down plays.
std::shared_ptr<const engine::AnimatorController> BannerController() {
  auto c = std::make_shared<engine::AnimatorController>();
  auto& l = c->AddLayer("Base Layer");
  auto hidden = std::make_shared<engine::PropertyClip>("Hidden", 0.1f, false);
  hidden->LocalScale("", Hold(0), Hold(0), Hold(1));
  auto down = std::make_shared<engine::PropertyClip>("Popup_Down", 0.35f, false);
  down->LocalScale("", Keys({{0, 0}, {0.25f, 1.15f}, {0.35f, 1}}), Keys({{0, 0}, {0.25f, 1.15f}, {0.35f, 1}}), Hold(1));
  auto up = std::make_shared<engine::PropertyClip>("Popup_Up", 0.25f, false);
  // Begins at the full size where Popup_Down ends. StartNextWave leaves 2 seconds between them,
  // well over the 0.35 that the first needs.
  up->LocalScale("", Keys({{0, 1}, {0.25f, 0}}), Keys({{0, 1}, {0.25f, 0}}), Hold(1));
  l.AddState("Hidden", hidden);
  l.AddState("Popup_Down", down);
  l.AddState("Popup_Up", up);
  l.SetDefaultState("Hidden");
  return c;
}

// Builds the widgets and stores those that change during play in the two managers. Both must exist
// already, and the player's control can take its joystick only after this has run.
void BuildInterface(shell::MiniGameScene& s, TeamUp_GameManager* gm, TeamUp_UIManager* ui) {
  Transform* root = s.ui;
  namespace pal = shell::palette;
  // The wave clock at the top, blinking in its last three seconds.
  auto* clock = shell::MakePanel("Clock", root, Vector2(0, -150), Vector2(300, 150), Color(0.12f, 0.10f, 0.30f, 0.92f),
                                 "ui_pill", Vector2(0.5f, 1));
  ui->clockText = shell::MakeLabel("Txt_Clock", clock->transform(), "15", 96, pal::white, Vector2(0, 2), Vector2(280, 140));
  GameObject* clockObject = shell::PanelObject(clock);
  // The animator sits on the panel itself, so the clips' empty path scales the pill and its digits
  // together.
  ui->dongHoAnimator = clockObject->AddComponent<engine::Animator>();
  ui->dongHoAnimator->SetController(PulseController("DongHoDefault", "ClockNhapNhay", true));
  shell::SlideIn(s.form, clockObject, Vector2(0, 500));

  // Places in each circle, flickering until the wave starts.
  auto* places = shell::MakePanel("Places", root, Vector2(-360, -150), Vector2(240, 130), pal::pink, "ui_pill", Vector2(0.5f, 1));
  shell::MakeLabel("Caption", places->transform(), "PLACES", 30, pal::white, Vector2(0, 34), Vector2(220, 40));
  ui->teamCountText = shell::MakeLabel("Txt_Places", places->transform(), "0", 64, pal::white, Vector2(0, -16), Vector2(220, 80));
  shell::SlideIn(s.form, shell::PanelObject(places), Vector2(-500, 0));

  // The wave banner.
  auto* banner = shell::MakePanel("WaveBanner", root, Vector2(0, 250), Vector2(820, 170), pal::yellow, "ui_pill");
  ui->waveText = shell::MakeLabel("Txt_Wave", banner->transform(), "", 70, pal::ink, Vector2(0, 2), Vector2(800, 150));
  GameObject* bannerObject = shell::PanelObject(banner);
  ui->popupAnimator = bannerObject->AddComponent<engine::Animator>();
  ui->popupAnimator->SetController(BannerController());

  // The countdown before each wave, and the result.
  GameObject* countdown = shell::MakeRect("PanelDemNguoc", root, Vector2(0, 0), Vector2(400, 400));
  ui->demNguoc = shell::MakeLabel("Txt_Countdown", countdown->transform(), "3", 260, pal::yellow, Vector2(0, 0), Vector2(400, 400));
  // Stays hidden until WaitToStartGame turns it on.
  ui->panelDemNguoc = Hidden(countdown);
  // Left empty, and so invisible, until WaitToEnd writes the result.
  ui->textResult = shell::MakeLabel("Txt_Result", root, "", 150, pal::white, Vector2(0, 120), Vector2(900, 200));

  // The punch button, bottom right.
  auto punchClick = [] {};
  engine::ui::Button* punch = shell::MakeButton("Btn_Punch", root, "PUNCH", Vector2(-220, 260), Vector2(300, 300),
                                                Color(0.95f, 0.25f, 0.3f), punchClick, 60, Vector2(1, 0));
  // WaitToEnd uses this reference to take the button away when the game is over.
  gm->AttackBtn = punch;
  shell::SlideIn(s.form, punch->gameObject(), Vector2(500, 0));

  // The stick on a canvas of its own, over the form and under the popups.
  engine::ui::Canvas* canvas = shell::MakeCanvas("JoystickCanvas", kPopupCanvasOrder - 5);
  Transform* c = canvas->transform();
  GameObject* area = shell::MakeRect("Joystick", c, Vector2(-190, 0), Vector2(700, 1000), Vector2(0.5f, 0));
  // With the pivot at the bottom middle, the touch area grows upward from the lower edge of the
  // screen, 1000 high and 700 wide.
  static_cast<engine::ui::RectTransform*>(area->transform())->SetPivot(Vector2(0.5f, 0));
  // Fully transparent, but still an image, so the whole area can receive touches and not just the
  // visible ring.
  area->AddComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
  GameObject* base = shell::MakeRect("Background", area->transform(), Vector2(0, 0), Vector2(300, 300), Vector2(0, 0));
  auto* ring = base->AddComponent<engine::ui::Image>();
  ring->SetSprite("ui_circle");
  ring->color = Color(1, 1, 1, 0.35f);
  // The ring and the knob let touches pass, so a press on them reaches the area, which carries the
  // joystick component.
  ring->raycastTarget = false;
  // A child of the ring, so moving the ring carries the knob along and the knob's position is an
  // offset from the ring's middle.
  GameObject* knob = shell::MakeRect("Handle", base->transform(), Vector2(0, 0), Vector2(130, 130));
  auto* dot = knob->AddComponent<engine::ui::Image>();
  dot->SetSprite("ui_circle");
  dot->color = Color(1, 0.86f, 0.25f, 0.95f);
  dot->raycastTarget = false;
  auto* stick = area->AddComponent<TeamUp_DynamicJoystick>();
  stick->background = static_cast<engine::ui::RectTransform*>(base->transform());
  stick->handle = static_cast<engine::ui::RectTransform*>(knob->transform());
  // The idle picture where the stick rests.
  GameObject* fake = shell::MakeRect("FakeJoystick", c, Vector2(-190, 300), Vector2(300, 300), Vector2(0.5f, 0));
  auto* fakeRing = fake->AddComponent<engine::ui::Image>();
  fakeRing->SetSprite("ui_circle");
  fakeRing->color = Color(1, 1, 1, 0.3f);
  fakeRing->raycastTarget = false;
  GameObject* fakeKnob = shell::MakeRect("Knob", fake->transform(), Vector2(0, 0), Vector2(130, 130));
  auto* fakeDot = fakeKnob->AddComponent<engine::ui::Image>();
  fakeDot->SetSprite("ui_circle");
  fakeDot->color = Color(1, 0.86f, 0.25f, 0.7f);
  fakeDot->raycastTarget = false;
  // Both the stick and the interface manager know the idle picture; the manager hides it together
  // with the real stick at the end.
  stick->fakeJoystick = fake;
  ui->realJoystick = stick;
  ui->fakeJoystick = fake;

  // The start panel: how to play, and the tap to get ready.
  GameObject* tut = shell::MakeLayer("TutorialPanel", c);
  tut->AddComponent<engine::ui::Image>()->color = Color(0.05f, 0.03f, 0.12f, 0.7f);
  auto* card = shell::MakePanel("Card", tut->transform(), Vector2(0, 80), Vector2(860, 720), pal::panel);
  shell::MakeLabel("Title", card->transform(), "TEAM UP!", 90, pal::title, Vector2(0, 250), Vector2(820, 120));
  shell::MakeLabel("Line1", card->transform(), "Get into a circle before", 50, pal::ink, Vector2(0, 110), Vector2(820, 70));
  shell::MakeLabel("Line2", card->transform(), "the clock runs out.", 50, pal::ink, Vector2(0, 40), Vector2(820, 70));
  shell::MakeLabel("Line3", card->transform(), "Punch others out of theirs!", 46, pal::ink, Vector2(0, -40), Vector2(820, 70));
  // The button keeps a Ref and not the bare pointer, so the tap can check that the manager still
  // exists.
  engine::Ref<TeamUp_GameManager> keeper(gm);
  auto ready = [keeper] {
    shell::PlayClick();
    if (keeper) keeper->Onclick_TapToReady();
  };
  shell::MakeButton("Btn_TapToReady", card->transform(), "TAP TO READY", Vector2(0, -220), Vector2(560, 140), pal::green, ready, 58);
  gm->tutorialPanel = tut;
}

}  // namespace

void BuildScene() {
  // Set before any geometry is made, and sized for the small beans: a cell of 0.05 gives three
  // cells across the agent radius of 0.15.
  engine::NavMeshBuildSettings& nav = engine::NavMesh::settings();
  nav.agentRadius = 0.15f;
  nav.agentHeight = 0.5f;
  nav.cellSize = 0.05f;
  nav.cellHeight = 0.05f;
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::Scene_TeamUp1, {.isNoChangeLoading = true});
  engine::BatchScope batch(engine::World::current());

  GameObject* managers = GameObject::Create("TeamUp_Managers");
  auto* gm = managers->AddComponent<TeamUp_GameManager>();
  auto* ui = managers->AddComponent<TeamUp_UIManager>();
  // Has to come before any bean is built, since the player and the bot prefab both take
  // materials[0].
  gm->materials = BodyMaterials(gm->colors);
  gm->cirlePrefab = CircleTemplate();

  BuildArena();
  std::vector<engine::Ref<Transform>> locations = BuildLocations();
  // The player's start is read from the same grid the spawner uses, so moving the grid moves the
  // player and the camera with it.
  const Vector3 start = locations[TeamUp_SpawnPlayer::kPlayerLocation]->position();

  // The player: the moving object with its body, the turning body under it.
  GameObject* mover = GameObject::Create("Player");
  mover->transform()->SetPosition(start);
  // The rigidbody goes on the mover while the capsule goes on the child, so the visible body can
  // turn without turning the object that moves.
  AddBody(mover);
  auto* control = mover->AddComponent<TeamUp_PlayerControl>();
  GameObject* body = GameObject::Create("PlayerBody", mover->transform());
  BuildBean(body->transform(), true, gm->materials[0]);
  AddCapsule(body);
  // The animator belongs on the child, because the clip paths begin at the object that directly
  // holds "Body".
  body->AddComponent<engine::Animator>()->SetController(BodyController());
  body->AddComponent<TeamUp_Player>();

  GameObject* spawner = GameObject::Create("TeamUp_SpawnPlayer");
  auto* spawn = spawner->AddComponent<TeamUp_SpawnPlayer>();
  spawn->bot = BotTemplate(gm->materials[0]);
  spawn->locations = locations;

  // The camera stands 2 above and 2.358 behind the start. That slope is about 40 degrees, the same
  // as the tilt set below, so the player appears near the middle of the view.
  engine::Camera* camera = shell::MakeCamera(start + Vector3(0, 2, -2.358f), start, Color(0.10f, 0.07f, 0.22f), 60);
  camera->transform()->SetEulerAngles(Vector3(40, 0, 0));
  camera->gameObject()->AddComponent<TeamUp_CameraFollow>();
  shell::MakeSun();

  BuildInterface(s, gm, ui);
  // realJoystick is filled in by BuildInterface, so this line cannot move above it.
  control->joystick = ui->realJoystick.get();
}

}  // namespace team_up
