/*
 * Builds the whole match scene in code and hands its components the references and prefabs they
 * work with. BuildScene is the entry point; the board and the bots are not made there directly but
 * by builder functions given to the level manager as prefabs. BuildInterface needs the game
 * manager to exist, because it fills that manager's labels, and must run before BuildPlayer, which
 * takes the stick it returns. The player and the bots share BuildBody, and most materials come
 * from one shared Looks object.
 */
#include "minigames/perfect_match/scenes/PerfectMatchScene.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scenes/HubObjects.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/ActiveRagdoll.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/perfect_match/PerfectMatch_Bot.h"
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"
#include "minigames/perfect_match/PerfectMatch_DynamicJoystick.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"
#include "minigames/perfect_match/PerfectMatch_Rotation.h"
#include "minigames/perfect_match/PerfectMatch_UIManager.h"

namespace perfect_match {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HumanBone;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// Ragdoll parts sit on a layer of their own, apart from the bots' capsules on 24, so the player's
// collision callbacks pass over them.
constexpr int kBodyLayer = 25;
// Seventeen ragdolls on springs: four solver passes hold their poses within a degree or two of
// what eight do, and their limbs, held by joints, need no sweeping.
constexpr int kBodySolverIterations = 4;
constexpr float kTile = 4.4f;
// Centre height of a tile: with half of the 0.6 thickness above it, the top face lies at y = 0,
// the level the player starts on.
constexpr float kTileHeight = -0.3f;
constexpr float kTileThickness = 0.6f;
// On a 3x3 board the row centres are at z 0, 4.4 and 8.8, so this is the middle tile, 0.17 past
// its centre. On a 4x4 board x = 0 falls on the seam between the two middle columns.
const Vector3 kPlayerStart(0, 0, 4.57f);
// Relative to the player, so the camera starts at (0, 12.38, -10.03).
const Vector3 kCameraOffset(0, 12.38f, -14.6f);

const Color kVoid(0.09f, 0.05f, 0.20f);
const Color kTileRim(0.97f, 0.95f, 1.0f);
const Color kStageGold(1.0f, 0.78f, 0.20f);
const Color kStagePink(0.98f, 0.32f, 0.62f);

// An empty pattern leaves the pattern colour and strength alone, but the pointer must not be null,
// since its first character is read. Glow scales the base colour into emission: 0.5 on StagePink
// gives (0.49, 0.16, 0.31).
MaterialPtr Mat(Color c, const std::string& name, const char* pattern = "", Color patternColor = Color(0, 0, 0, 0),
                float glow = 0) {
  auto m = Material::Create(c, name);
  m->texture = pattern;
  if (*pattern) {
    m->patternColor = patternColor;
    // A pattern colour with alpha above zero is applied at full strength; the default, with alpha
    // zero, falls back to a faint 0.25.
    m->patternStrength = patternColor.a > 0 ? 1.0f : 0.25f;
  }
  if (glow > 0) m->emission = Color(c.r * glow, c.g * glow, c.b * glow, 1);
  return m;
}

// The shared look of the scene, made once per build.
struct Looks {
  // Plain tiles in two pastel shades: a pattern over half the screen costs the software renderer.
  MaterialPtr rim = Mat(Color(1.0f, 0.90f, 0.96f), "TileRim");
  MaterialPtr rim2 = Mat(Color(0.88f, 0.93f, 1.0f), "TileRim2");
  MaterialPtr blank = Mat(Color(0.80f, 0.80f, 0.88f), "Blank", "grid", Color(0.66f, 0.66f, 0.78f, 1), 0.15f);
  MaterialPtr frame = Mat(Color(0.18f, 0.12f, 0.34f), "Frame");
  MaterialPtr gold = Mat(kStageGold, "StageGold", "", Color(0, 0, 0, 0), 0.45f);
  MaterialPtr pink = Mat(kStagePink, "StagePink", "", Color(0, 0, 0, 0), 0.5f);
  MaterialPtr bulb = Mat(Color(1, 0.96f, 0.75f), "Bulb", "", Color(0, 0, 0, 0), 0.9f);
  MaterialPtr screenOff = Mat(Color(0.06f, 0.05f, 0.12f), "ScreenOff");
  MaterialPtr marker = Mat(Color(1, 0.86f, 0.15f), "PlayerRing", "", Color(0, 0, 0, 0), 0.7f);
  // Five materials in each set; sets[0] to sets[3] go to im1 to im4 of the game manager.
  std::vector<MaterialPtr> sets[4];

  Looks() {
    // Four sets of bright pictures: plain colours, stripes, polka dots and checks.
    const Color colours[5] = {Color(0.95f, 0.20f, 0.22f), Color(0.18f, 0.50f, 0.98f), Color(0.15f, 0.78f, 0.32f),
                              Color(1.0f, 0.80f, 0.10f), Color(0.66f, 0.30f, 0.95f)};
    const Color more[5] = {Color(1.0f, 0.50f, 0.10f), Color(0.10f, 0.80f, 0.80f), Color(0.98f, 0.40f, 0.70f),
                           Color(0.60f, 0.90f, 0.15f), Color(0.35f, 0.75f, 1.0f)};
    const char* names[5] = {"Red", "Blue", "Green", "Yellow", "Purple"};
    const char* moreNames[5] = {"Orange", "Teal", "Pink", "Lime", "Sky"};
    const Color white(1, 1, 1, 1);
    // The last two sets reuse the two palettes shifted by 2 and 3, so the sets differ in colour at
    // the same index: k = 0 gives Red, Orange, Green and Lime. The remainder wraps the shift, so
    // in the dots set k = 3 comes back to index 0, Red.
    for (int k = 0; k < 5; ++k) {
      sets[0].push_back(Mat(colours[k], std::string("Pic_") + names[k], "", Color(0, 0, 0, 0), 0.25f));
      sets[1].push_back(Mat(more[k], std::string("Pic_Stripes") + moreNames[k], "stripes", white, 0.2f));
      sets[2].push_back(Mat(colours[(k + 2) % 5], std::string("Pic_Dots") + names[(k + 2) % 5], "dots", white, 0.2f));
      sets[3].push_back(Mat(more[(k + 3) % 5], std::string("Pic_Check") + moreNames[(k + 3) % 5], "checker",
                            Color(0.15f, 0.10f, 0.30f, 1), 0.2f));
    }
  }
};

// Made on the first call and kept until the program ends, so building the scene again reuses the
// same materials. They are shared: a change made to one shows wherever it is used.
Looks& TheLooks() {
  static Looks* looks = nullptr;
  if (!looks) looks = new Looks();
  return *looks;
}

// Records keep their order, so a clip's place in the braces is its index in listDataSound;
// reordering a list changes which clip an index means.
SoundObject* AddSound(GameObject* go, std::initializer_list<std::pair<const char*, bool>> records) {
  auto* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* sound = go->AddComponent<SoundObject>();
  for (auto [clip, loop] : records) {
    Data_Sound d;
    d.clip = engine::AudioClip::Load(clip);
    d.isLoop = loop;
    sound->listDataSound.push_back(d);
  }
  // Calling front() on an empty list is undefined, so without records the source gets no clip.
  // Otherwise the first record is preloaded, which for the player and the bots is the looping
  // run_steps_noise.
  if (records.size()) {
    source->clip = sound->listDataSound.front().clip;
    source->loop = sound->listDataSound.front().isLoop;
  }
  return sound;
}

// Sets the object itself and then goes down through its children, so it reaches only what is
// already attached: call it once the hierarchy is complete.
void SetLayerUnder(Transform* t, int layer) {
  t->gameObject()->layer = layer;
  for (Transform* c : t->children()) SetLayerUnder(c, layer);
}

// A board of n x n picture tiles (touching, so that the walkable mesh is one piece), its rim
// of lights and the big target screen behind it.
GameObject* BuildBoard(int n) {
  Looks& looks = TheLooks();
  GameObject* board = GameObject::Create(n == 3 ? "Level3x3" : "Level4x4");
  // Columns are centred on x = 0, while rows start at z = 0 and run away from the camera. For n =
  // 3 the column centres are -4.4, 0 and 4.4; for n = 4 they are -6.6, -2.2, 2.2 and 6.6.
  const float x0 = -kTile * static_cast<float>(n - 1) / 2;
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      // Numbered row by row from the nearest row: on a 3x3 board, row 1 and column 2 make Tile_5,
      // centred at x 4.4 and z 4.4.
      GameObject* tile = engine::CreateSolidPrimitive(PrimitiveType::Cube, "Tile_" + std::to_string(row * n + col),
                                                      board->transform());
      tile->transform()->SetLocalPosition(Vector3(x0 + kTile * static_cast<float>(col), kTileHeight, kTile * static_cast<float>(row)));
      tile->transform()->SetLocalScale(Vector3(kTile, kTileThickness, kTile));
      tile->GetComponent<engine::MeshRenderer>()->SetSharedMaterial((row + col) % 2 ? looks.rim2 : looks.rim);
      // The picture face, a little inside the tile's rim.
      engine::MeshRenderer* face = engine::AddPart(tile->transform(), "Face", PrimitiveType::Cube, Vector3(0, 0.5f + 0.02f, 0),
                                                   Vector3(0.88f, 0.04f / kTileThickness, 0.88f), looks.blank);
      // Starts hidden, so a new board shows plain tiles until a face is enabled.
      face->SetEnabled(false);
    }
  const float half = kTile * static_cast<float>(n) / 2;
  // The rows begin with a tile centre at z = 0, so the board's middle is not at the origin but at
  // 4.4 for n = 3 and 6.6 for n = 4; the rim is built round that point.
  const float zMid = kTile * static_cast<float>(n - 1) / 2;
  // A glowing rim round the board, bulbs on it, a deep skirt below.
  GameObject* rim = engine::AddPartGroup(board->transform(), "Rim", Vector3(0, kTileHeight, zMid));
  for (float side : {-1.0f, 1.0f}) {
    // Each beam is 0.5 wide and centred 0.25 outside the edge, so its inner side meets the tiles
    // without overlapping them. The extra 1 in length fills the corners: 14.2 for n = 3.
    engine::AddPart(rim->transform(), "RimX", PrimitiveType::Cube, Vector3(side * (half + 0.25f), 0, 0),
                    Vector3(0.5f, 0.7f, 2 * half + 1), looks.pink);
    engine::AddPart(rim->transform(), "RimZ", PrimitiveType::Cube, Vector3(0, 0, side * (half + 0.25f)),
                    Vector3(2 * half + 1, 0.7f, 0.5f), looks.pink);
  }
  // Marquee lights: small glowing squares along the rim (cubes: a few triangles each).
  for (int k = 0; k <= n * 2; ++k) {
    // Steps of half a tile from edge to edge: for n = 3, k = 0, 3 and 6 give -6.6, 0 and 6.6,
    // which makes 7 places on each side.
    const float t = -half + half * static_cast<float>(k) / static_cast<float>(n);
    for (float side : {-1.0f, 1.0f}) {
      // The beam's top is 0.35 above the rim's centre and the bulb's underside is at 0.34, so the
      // bulb is sunk by 0.01 and leaves no gap.
      engine::AddPart(rim->transform(), "Bulb", PrimitiveType::Cube, Vector3(side * (half + 0.25f), 0.37f, t),
                      Vector3(0.24f, 0.06f, 0.24f), looks.bulb);
      engine::AddPart(rim->transform(), "Bulb", PrimitiveType::Cube, Vector3(t, 0.37f, side * (half + 0.25f)),
                      Vector3(0.24f, 0.06f, 0.24f), looks.bulb);
    }
  }
  // Stage pillars falling away into the void at the corners.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      engine::AddPart(rim->transform(), "Pillar", PrimitiveType::Cylinder, Vector3(sx * (half + 0.3f), -9, sz * (half + 0.3f)),
                      Vector3(0.7f, 9, 0.7f), looks.gold);

  // The target screen: a dark frame on two legs with lights round it.
  GameObject* tv = engine::AddPartGroup(board->transform(), "TV", Vector3(0, 7.5f, kTile * static_cast<float>(n - 1) + half + 4));
  // The screen grows with the board: 8.5 by 5.7 for n = 3, 9.5 by 6.2 for n = 4.
  const float w = 5.5f + static_cast<float>(n), h = 4.2f + 0.5f * static_cast<float>(n);
  engine::AddPart(tv->transform(), "Frame", PrimitiveType::Cube, Vector3(0, 0, 0.3f), Vector3(w + 0.8f, h + 0.8f, 0.4f), looks.frame);
  // The camera looks toward larger z, so smaller z is nearer to it. The picture at 0 covers this
  // dark back at 0.1, whose front in turn stands 0.025 clear of the frame's, so no two faces share
  // a plane.
  engine::AddPart(tv->transform(), "Back", PrimitiveType::Cube, Vector3(0, 0, 0.1f), Vector3(w, h, 0.05f), looks.screenOff);
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(tv->transform(), "Leg", PrimitiveType::Cylinder, Vector3(side * w * 0.35f, -h / 2 - 4, 0.4f),
                    Vector3(0.35f, 4, 0.35f), looks.gold);
  engine::AddPart(tv->transform(), "TopLight", PrimitiveType::Cube, Vector3(0, h / 2 + 0.5f, 0.2f), Vector3(w + 0.8f, 0.25f, 0.5f),
                  looks.gold);
  engine::MeshRenderer* screen = engine::AddPart(tv->transform(), "Screen", PrimitiveType::Cube, Vector3(0, 0, 0),
                                                 Vector3(w - 0.3f, h - 0.3f, 0.05f), looks.blank);
  // Inactive at first, so the dark back panel is what shows until the picture is switched on.
  screen->gameObject()->SetActive(false);
  return board;
}

// A hit: a burst of gold stars where a bot was shoved.
GameObject* BuildHitEffect() {
  GameObject* go = GameObject::Create("FX_Hit");
  // The cap of 20 leaves room for the whole burst of 14.
  shell::AddBurst(go, {.count = 14, .duration = 0.1f, .lifetime = {0.3f, 0.5f}, .speed = {3.0f, 5.0f},
                       .size = {0.15f, 0.3f}, .color = Color(1.0f, 0.85f, 0.25f), .shapeAngle = 80, .maxParticles = 20});
  go->transform()->SetEulerAngles(Vector3(-90, 0, 0));
  return go;
}

// The player's look ignores index. For bots it must not be negative, since its remainder picks an
// array element. Suits repeat after eight: bot 9 wears suits[1], the same as bot 1.
engine::HumanoidLook BodyLook(bool isUser, int index) {
  const Color suits[8] = {Color(0.20f, 0.55f, 0.98f), Color(0.95f, 0.30f, 0.40f), Color(0.20f, 0.78f, 0.45f),
                          Color(0.98f, 0.55f, 0.15f), Color(0.62f, 0.38f, 0.95f), Color(0.10f, 0.75f, 0.80f),
                          Color(0.95f, 0.45f, 0.75f), Color(0.55f, 0.80f, 0.20f)};
  engine::HumanoidLook look;
  look.name = "Model";
  look.numbers = false;
  look.ragdoll = false;
  look.hairStyle = isUser ? 1 : index % engine::Humanoid::kHairStyles;
  look.bodyStyle = isUser ? 0 : index % engine::Humanoid::kBodyStyles;
  look.cloth = isUser ? Color(1.0f, 0.82f, 0.12f) : suits[index % 8];
  look.trim = Color(1, 1, 1);
  look.scale = 1.05f;
  return look;
}

// An active ragdoll under `parent`, its physical humanoid first (so that the hips are the
// first child of its first child), a joint driver on every followed bone.
engine::ActiveRagdoll* BuildBody(Transform* parent, const engine::HumanoidLook& look, engine::Rigidbody* holder,
                                 bool driveHips) {
  // The holder is the rigid body that the hips hang on: the separate foot for the player, the
  // root's own body for a bot.
  engine::ActiveRagdoll* body = engine::ActiveRagdoll::Build(parent, look, holder);
  body->follow = false;
  // The hips may sway a little on their holder but never fold over; they turn freely.
  if (engine::ConfigurableJoint* hips = body->GetJoint(HumanBone::Hips)) {
    hips->angularXMotion = engine::ConfigurableJointMotion::Limited;
    hips->lowAngularXLimit.limit = -15;
    hips->highAngularXLimit.limit = 15;
    hips->angularZMotion = engine::ConfigurableJointMotion::Limited;
    hips->angularZLimit.limit = 15;
    hips->angularYMotion = engine::ConfigurableJointMotion::Free;
  }
  body->transform()->SetAsFirstSibling();
  Transform* physical = body->humanoid()->transform();
  physical->SetAsFirstSibling();
  // Callers pass these names to SetBool, as PerfectMatch_PlayerControll does with isRun, so a
  // rename has to be made on both sides.
  body->animator()->SetController(engine::Humanoid::BoolController({"isFall", "isWin", "isRun"}, "Idle"));
  engine::Skeleton* animated = body->animatedSkeleton();
  engine::Skeleton* shown = body->humanoid()->skeleton();
  for (int i = 0; i < engine::kHumanBoneCount; ++i) {
    const auto b = static_cast<HumanBone>(i);
    // Bones without a rigid body have nothing physical to drive and are passed over.
    if (!body->GetBody(b)) continue;
    auto* copy = shown->GetBone(b)->gameObject()->AddComponent<PerfectMatch_CopyMotion>();
    // Both skeletons are indexed by the same bone, so each physical bone is paired with its
    // animated counterpart.
    copy->mirrorJoint = animated->GetBone(b);
    // The player's hips are left out because its FixedUpdate sets that joint's target from the run
    // direction, and a second writer would fight it. Bots pass true for driveHips, so the copy
    // stays on for their hips.
    copy->doNotSync = b == HumanBone::Hips && !driveHips;
  }
  for (int i = 0; i < engine::kHumanBoneCount; ++i)
    if (engine::Rigidbody* rb = body->GetBody(static_cast<HumanBone>(i))) {
      rb->SetSolverIterations(kBodySolverIterations);
      rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    }
  // The holder is part of the same chain of joints, so it gets the same number of passes as the
  // bones.
  if (holder) holder->SetSolverIterations(kBodySolverIterations);
  // The carrier's own colliders never push its own bones.
  std::vector<engine::Collider*> own = parent->gameObject()->GetComponentsInChildren<engine::Collider>();
  for (int i = 0; i < engine::kHumanBoneCount; ++i) {
    engine::Rigidbody* rb = body->GetBody(static_cast<HumanBone>(i));
    if (!rb) continue;
    auto* part = rb->GetComponent<engine::Collider>();
    for (engine::Collider* c : own)
      if (part && !c->transform()->IsChildOf(body->transform())) engine::Physics::IgnoreCollision(c, part, true);
  }
  return body;
}

// The player: a body held upright by a foot that stands on the tiles (so that it drops when its
// tile goes), moved by the stick.
//   Player        mover, kinematic body, capsule, sounds
//     Model       fall watcher; Physical (hips first), Animated
//     Foot        the body the hips hang on: free up and down, held across by the player
//     PushSound
//     Marker      the ring under the player, hidden when it falls
GameObject* BuildPlayer(PerfectMatch_Joystick* stick) {
  Looks& looks = TheLooks();
  engine::BatchScope batch(engine::World::current());
  GameObject* root = GameObject::Create("Player");
  auto* mover = root->AddComponent<PerfectMatch_PlayerControll>();
  auto* rb = root->AddComponent<engine::Rigidbody>();
  // Kinematic, so it goes where Translate and the tweens put it, and neither gravity nor an impact
  // moves it. Dropping is left to the foot and the body that hangs on it.
  rb->SetIsKinematic(true);
  rb->SetMass(60);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  // A centre at 0.95 with a height of 1.9 puts the capsule's lower end at the root's y = 0.
  capsule->SetCenter(Vector3(0, 0.95f, 0));
  capsule->SetRadius(0.42f);
  capsule->SetHeight(1.9f);
  AddSound(root, {{"run_steps_noise", true}, {"fall_scream_die", false}, {"fall_whoosh_lose", false}, {"fall_oof_hit", false}});

  GameObject* foot = GameObject::Create("Foot", root->transform());
  auto* footBody = foot->AddComponent<engine::Rigidbody>();
  footBody->SetMass(20);
  auto* footBall = foot->AddComponent<engine::SphereCollider>();
  // Centre height and radius are equal, so the ball's lowest point is also at the root's y = 0,
  // level with the tile tops.
  footBall->SetCenter(Vector3(0, 0.25f, 0));
  footBall->SetRadius(0.25f);
  // The ball lies inside the capsule, so the two must not collide.
  engine::Physics::IgnoreCollision(capsule, footBall, true);
  auto* slide = foot->AddComponent<engine::ConfigurableJoint>();
  slide->connectedBody = rb;
  // With x and z locked the foot goes wherever the root is moved, and with y free it can sink when
  // nothing is under it, although the kinematic root stays at its height.
  slide->xMotion = slide->zMotion = engine::ConfigurableJointMotion::Locked;
  slide->yMotion = engine::ConfigurableJointMotion::Free;
  // Locking rotation keeps the ball from rolling, which would tip the hips that are jointed to it.
  slide->angularXMotion = slide->angularYMotion = slide->angularZMotion = engine::ConfigurableJointMotion::Locked;

  // Comes after the capsule and the ball have been added, since BuildBody looks for them to keep
  // them off the bones. The final false leaves the hips to the mover.
  engine::ActiveRagdoll* body = BuildBody(root->transform(), BodyLook(true, 0), footBody, false);
  body->gameObject()->AddComponent<PerfectMatch_Player>();
  // Only the body's own subtree changes layer; the root, the foot and the marker keep theirs.
  SetLayerUnder(body->transform(), kBodyLayer);

  GameObject* push = GameObject::Create("PushSound", root->transform());
  mover->soundPush = AddSound(push, {{"push_bump_hit", false}});
  GameObject* marker = engine::AddPartGroup(root->transform(), "Marker", Vector3(0, 0.03f, 0));
  engine::AddPart(marker->transform(), "Ring", PrimitiveType::Cylinder, Vector3::zero, Vector3(1.3f, 0.02f, 1.3f), looks.marker);
  // Sibling order the code relies on: the body first, the marker fourth.
  body->transform()->SetSiblingIndex(0);
  foot->transform()->SetSiblingIndex(1);
  push->transform()->SetSiblingIndex(2);
  marker->transform()->SetSiblingIndex(3);

  // FixedUpdate pushes the chest with a force of 40 against the run, so the upper body trails
  // behind the hips.
  mover->dauNhanVat = body->GetBody(HumanBone::Chest);
  mover->playerAnimator = body->animator();
  // Together with the hip bone below, this is what FixedUpdate turns toward the run direction; it
  // is the joint that BuildBody left out of the copying.
  mover->hipJoint = body->GetJoint(HumanBone::Hips);
  mover->hipTransform = body->humanoid()->skeleton()->GetBone(HumanBone::Hips);
  mover->explodeEffect = engine::Prefab("FX_Hit", [] { return BuildHitEffect(); });
  // May be null: FixedUpdate then finds no direction and the player stands still.
  mover->joystick = stick;
  return root;
}

// A bot: a capsule walked by its agent on layer 24, a body hanging on it.
//   Bot          bot, agent, body, capsule, sounds
//     Model      Physical (hips first), Animated
GameObject* BuildBot(int index) {
  engine::BatchScope batch(engine::World::current());
  GameObject* root = GameObject::Create("Bot");
  // The player's collision callbacks compare this layer, so without it a bot could neither be
  // shoved nor push the player back.
  root->layer = PerfectMatch_PlayerControll::kBotLayer;
  auto* bot = root->AddComponent<PerfectMatch_Bot>();
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  // Slightly wider than the 0.42 capsule, with the same height of 1.9. Change the agent and the
  // capsule together, or the paths will no longer fit the body.
  agent->radius = 0.45f;
  agent->height = 1.9f;
  agent->acceleration = 14;
  agent->angularSpeed = 360;
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetMass(60);
  // Without this an impact could tip the capsule over, and with it the hips that hang on this
  // body.
  rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter(Vector3(0, 0.95f, 0));
  capsule->SetRadius(0.42f);
  capsule->SetHeight(1.9f);
  AddSound(root, {{"run_steps_noise", true}, {"fall_scream_die", false}, {"fall_whoosh_lose", false}, {"fall_oof_hit", false}});
  // The root's own body serves as the holder here, so its capsule has to be in place already, and
  // the copied animation also drives the hips.
  engine::ActiveRagdoll* body = BuildBody(root->transform(), BodyLook(false, index), rb, true);
  // Starts at the body and not at the root, so that the root stays on layer 24.
  SetLayerUnder(body->transform(), kBodyLayer);
  bot->dauNhanVat = body->GetBody(HumanBone::Chest);
  bot->botAnimator = body->animator();
  return root;
}

GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

PerfectMatch_Joystick* BuildInterface(shell::MiniGameScene& s, PerfectMatch_GameManager* gm) {
  Transform* ui = s.ui;
  // The match clock at the top, pulsing red in its last seconds.
  auto* clock = shell::MakePanel("Clock", ui, Vector2(0, -150), Vector2(400, 150), Color(0.14f, 0.08f, 0.30f, 0.9f), "ui_pill",
                                 Vector2(0.5f, 1));
  gm->textDemNguoc36s = shell::MakeLabel("Txt_Time", clock->transform(), "00:40", 90, shell::palette::white, Vector2(0, 2),
                                         Vector2(380, 140));
  auto* pulse = shell::PanelObject(clock)->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(1.15f, 1.15f, 1);
  pulse->duration = 0.25f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  // Disabled because playOnEnable is set: enabling the component is what starts the pulse. One way
  // takes 0.25 seconds, so a full swell and return takes 0.5.
  pulse->SetEnabled(false);
  gm->time48sAnim = pulse;
  shell::SlideIn(s.form, shell::PanelObject(clock), Vector2(0, 500));

  auto* title = shell::MakePanel("Title", ui, Vector2(0, -300), Vector2(560, 90), shell::palette::pink, "ui_pill", Vector2(0.5f, 1));
  shell::MakeLabel("Text", title->transform(), "MATCH THE SCREEN!", 46, shell::palette::white, Vector2(0, 2), Vector2(540, 80));
  shell::SlideIn(s.form, shell::PanelObject(title), Vector2(0, 600));

  // The 3-2-1 beside the clock, clear of the target.
  gm->textDemNguocBaGiay = shell::MakeLabel("Txt_Countdown", ui, "3", 170, shell::palette::yellow, Vector2(380, -160),
                                            Vector2(200, 200), true, Vector2(0.5f, 1));
  gm->textDemNguocBaGiay->gameObject()->SetActive(false);

  // The stick and the tutorial on a canvas of their own, over the form and under the popups.
  engine::ui::Canvas* canvas = shell::MakeCanvas("JoystickCanvas", kPopupCanvasOrder - 5);
  Transform* c = canvas->transform();
  GameObject* area = shell::MakeRect("Joystick", c, Vector2(0, 0), Vector2(1080, 1300), Vector2(0.5f, 0));
  // Anchor and pivot are both at the bottom centre, so the touch area stands on the lower edge and
  // reaches 1300 units up.
  static_cast<engine::ui::RectTransform*>(area->transform())->SetPivot(Vector2(0.5f, 0));
  auto* touch = area->AddComponent<engine::ui::Image>();
  // Invisible, but it still takes touches over the whole area. The ring, the knob and the drag
  // hint give theirs up, so that a drag begun on them reaches the stick.
  touch->color = Color(1, 1, 1, 0);
  GameObject* base = shell::MakeRect("Background", area->transform(), Vector2(0, 0), Vector2(320, 320), Vector2(0, 0));
  auto* ring = base->AddComponent<engine::ui::Image>();
  ring->SetSprite("ui_circle");
  ring->color = Color(1, 1, 1, 0.35f);
  ring->raycastTarget = false;
  GameObject* knob = shell::MakeRect("Handle", base->transform(), Vector2(0, 0), Vector2(140, 140));
  auto* dot = knob->AddComponent<engine::ui::Image>();
  dot->SetSprite("ui_circle");
  dot->color = Color(1, 0.86f, 0.25f, 0.95f);
  dot->raycastTarget = false;
  auto* stick = area->AddComponent<PerfectMatch_DynamicJoystick>();
  stick->background = static_cast<engine::ui::RectTransform*>(base->transform());
  stick->handle = static_cast<engine::ui::RectTransform*>(knob->transform());

  // The drag hint over the stick's area.
  GameObject* hint = shell::MakeRect("DragToMove", c, Vector2(0, 420), Vector2(900, 360), Vector2(0.5f, 0));
  auto* pill = shell::MakePanel("Hint", hint->transform(), Vector2(0, 100), Vector2(700, 130), shell::palette::white, "ui_pill");
  shell::MakeLabel("Text", pill->transform(), "DRAG TO MOVE", 70, shell::palette::ink, Vector2(0, 2), Vector2(680, 120));
  auto* finger = shell::MakePanel("Finger", hint->transform(), Vector2(-200, -80), Vector2(120, 120), shell::palette::yellow,
                                  "ui_circle");
  auto* swipe = shell::PanelObject(finger)->AddComponent<engine::TweenPosition>();
  // Starts at the panel's own position, so the finger does not jump when the tween begins. It
  // sweeps 400 units to the right in 0.9 seconds and returns the same way.
  swipe->from = Vector3(-200, -80, 0);
  swipe->to = Vector3(200, -80, 0);
  swipe->duration = 0.9f;
  swipe->loops = -1;
  swipe->loopType = engine::LoopType::Yoyo;
  swipe->playOnEnable = true;
  // The hint is made after the stick's area on the same canvas and lies over it; were its images
  // touch targets, a drag begun on the words would stop there.
  for (auto* t : {hint, shell::PanelObject(pill), shell::PanelObject(finger)})
    for (auto* img : t->GetComponentsInChildren<engine::ui::Image>()) img->raycastTarget = false;
  gm->dragToMove = hint;

  // The first-run tutorial: a card over everything, dismissed by a tap.
  GameObject* tut = shell::MakeLayer("PM_Tutorial", c);
  auto* shade = tut->AddComponent<engine::ui::Image>();
  shade->color = Color(0.05f, 0.03f, 0.12f, 0.72f);
  // The button belongs to the whole layer, whose shade image receives the tap. The card's images
  // are switched off as targets below, so a tap on the card counts just like one beside it.
  auto* button = tut->AddComponent<engine::ui::Button>();
  auto* card = shell::MakePanel("Card", tut->transform(), Vector2(0, 80), Vector2(860, 760), shell::palette::panel);
  shell::MakeLabel("Title", card->transform(), "PERFECT MATCH", 80, shell::palette::title, Vector2(0, 270), Vector2(820, 110));
  shell::MakeLabel("Line1", card->transform(), "Remember the pictures.", 50, shell::palette::ink, Vector2(0, 120), Vector2(820, 80));
  shell::MakeLabel("Line2", card->transform(), "Run to the one on the big screen", 46, shell::palette::ink, Vector2(0, 30),
                   Vector2(820, 80));
  shell::MakeLabel("Line3", card->transform(), "before the others drop!", 46, shell::palette::ink, Vector2(0, -40),
                   Vector2(820, 80));
  auto* tap = shell::MakePanel("Tap", card->transform(), Vector2(0, -230), Vector2(520, 130), shell::palette::green, "ui_pill");
  shell::MakeLabel("Text", tap->transform(), "TAP TO PLAY", 60, shell::palette::white, Vector2(0, 2), Vector2(500, 120));
  for (auto* img : card->gameObject()->GetComponentsInChildren<engine::ui::Image>()) img->raycastTarget = false;
  for (auto* img : shell::PanelObject(card)->GetComponentsInChildren<engine::ui::Image>()) img->raycastTarget = false;
  tut->SetActive(false);
  // The layer is left inactive, and the manager can reach it again through this button.
  gm->pm_tut_ob = button;
  return stick;
}

}  // namespace

void BuildScene() {
  engine::Layers::Set(PerfectMatch_PlayerControll::kBotLayer, "PerfectMatchBot");
  engine::Layers::Set(kBodyLayer, "PerfectMatchBody");
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::Scene_PerfectMatch, {.isNoChangeLoading = true});
  engine::BatchScope batch(engine::World::current());
  Looks& looks = TheLooks();

  // Over the player's shoulder, the board and the big screen ahead.
  auto* camera = shell::MakeCamera(kPlayerStart + kCameraOffset, Vector3(0, 1.5f, 14), kVoid, 68);
  camera->farClipPlane = 120;
  shell::MakeSun();

  // The board builder first: its start makes the board and the bots before the game's start.
  GameObject* levelObject = GameObject::Create("LevelManager");
  auto* level = levelObject->AddComponent<PerfectMatch_LevelManager>();
  level->levelIndex = 0;
  level->level3x3 = engine::Prefab("Level3x3", [] { return BuildBoard(3); });
  level->level4x4 = engine::Prefab("Level4x4", [] { return BuildBoard(4); });
  // The lambda shares ownership of the counter, which therefore outlives this function. Bots get
  // 0, 1, 2 and so on in the order they are built, and BodyLook turns that number into a suit,
  // hair and build.
  auto botCount = std::make_shared<int>(0);
  level->botPrefab = engine::Prefab("Bot", [botCount] { return BuildBot((*botCount)++); });

  GameObject* gmObject = GameObject::Create("GameManager");
  auto* gm = gmObject->AddComponent<PerfectMatch_GameManager>();
  // The same blank material that the tile faces and the big screen are built with.
  gm->defaultMaterial = looks.blank;
  gm->im1 = looks.sets[0];
  gm->im2 = looks.sets[1];
  gm->im3 = looks.sets[2];
  gm->im4 = looks.sets[3];
  // Built without a stick, so a player from this prefab does not run until its joystick is set.
  gm->playerPrefab = engine::Prefab("Player", [] { return BuildPlayer(nullptr); });
  GameObject* gameSounds = GameObject::Create("SoundGame", gmObject->transform());
  gm->soundGame = AddSound(gameSounds, {{"match_start_tap", false}, {"clock_warning_tick", false}});
  GameObject* waveSounds = GameObject::Create("SoundWave", gmObject->transform());
  gm->soundWave = AddSound(waveSounds, {{"tile_drop_whoosh", false}, {"tile_up_tap", false}});
  GameObject* uiObject = GameObject::Create("UIManager");
  // Stays true until the player's first moving step, which clears it and calls OnFirstMove on the
  // game manager.
  uiObject->AddComponent<PerfectMatch_UIManager>()->demNguocBatDauGame = true;

  // The banner over the screen: only ever hidden.
  GameObject* banner = GameObject::Create("Banner");
  banner->transform()->SetPosition(Vector3(0, 13, 22));
  auto* bannerText = GameObject::Create("Text", banner->transform())->AddComponent<engine::WorldText>();
  bannerText->text = "MEMORISE!";
  bannerText->fontSize = 30;
  bannerText->color = kStageGold;
  gm->countdownTextMesh.push_back(bannerText);

  // Spinning stars far out in the void.
  for (int k = 0; k < 6; ++k) {
    // Even stars go to one side and odd ones to the other, at three distances: k = 0 to 5 gives x
    // of -13, 15, -17, 13, -15 and 17.
    const float x = (k % 2 ? 1.0f : -1.0f) * (13.0f + 2.0f * static_cast<float>(k % 3));
    // The integer division k / 2 sets the stars in pairs by depth, at z 2, 8 and 14, while k % 3
    // gives heights of 2, 4.5 and 7.
    GameObject* star = engine::AddPartGroup(nullptr, "Star", Vector3(x, 2.0f + 2.5f * static_cast<float>(k % 3), 2.0f + 6.0f * static_cast<float>(k / 2)));
    // Two bars crossed at the centre, both flat in the xy plane, so a turn about z spins the star
    // face on to the camera.
    engine::AddPart(star->transform(), "Arm", PrimitiveType::Cube, Vector3::zero, Vector3(2.2f, 0.45f, 0.2f), k % 2 ? looks.gold : looks.pink);
    engine::AddPart(star->transform(), "Arm", PrimitiveType::Cube, Vector3::zero, Vector3(0.45f, 2.2f, 0.2f), k % 2 ? looks.gold : looks.pink);
    star->AddComponent<PerfectMatch_Rotation>();
  }

  PerfectMatch_Joystick* stick = BuildInterface(s, gm);

  GameObject* player = BuildPlayer(stick);
  // Placed before the camera becomes its child: moving the player afterwards would carry the
  // camera 4.57 further along z and away from its chosen view.
  player->transform()->SetPosition(kPlayerStart);
  // As a child the camera follows the player with no code of its own, until DetachCamera takes it
  // away at the end of the match.
  camera->transform()->SetParent(player->transform());
  (void)Hidden;
}

}  // namespace perfect_match
