/*
 * Builds the whole playable scene in code. BuildScene makes one Kit of shared meshes and
 * materials, then the camera, scenery, timer, player, game controller, map and pools, and finally
 * the popups, linking them through their fields. Tiles, balls, obstacles and bots are given as
 * prefabs whose build functions return a root object. Tags tie these to the play: Wall marks
 * tiles, EditorOnly balls, out obstacles and WallEndMap the drop. BevelledHexMesh makes the
 * visible tile, while Kit makes its simpler collider.
 */
#include "minigames/snow_drop/scenes/SnowDropScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/helpers/TouchRotateSingle.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Humanoid.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Build.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/snow_drop/Data_VatCan.h"
#include "minigames/snow_drop/Sut_Dat_BotBehaviour.h"
#include "minigames/snow_drop/Sut_Dat_BotManager.h"
#include "minigames/snow_drop/Sut_Dat_Brick.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_InitMap.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"
#include "minigames/snow_drop/Sut_Dat_PopUpTest.h"
#include "minigames/snow_drop/Sut_Dat_PopupTutorial.h"
#include "minigames/snow_drop/Sut_Dat_Shadow.h"
#include "minigames/snow_drop/Sut_Dat_SmoothCameraFollow.h"
#include "minigames/snow_drop/Sut_Dat_SnowBall.h"
#include "minigames/snow_drop/Sut_Dat_Timer.h"
#include "minigames/snow_drop/Tutorial1.h"
#include "minigames/snow_drop/sut_dat_tamsa.h"

namespace sut_dat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// The floor's rectangle.
constexpr float kMinX = -7, kMaxX = 7, kMinZ = -6, kMaxZ = 8;
// Corner radius at which hexagons 1.72 apart meet flat to flat; the model is a little smaller,
// so that the joints show.
constexpr float kTileCorner = 0.993f;
// Half of it, 0.3, above a middle at -0.28 gives the top at 0.02, the height the obstacle layouts
// use; change them together.
constexpr float kTileHeight = 0.6f;  // from -0.28, the top stands at 0.02
// The feet start 0.08 above the tile tops, so the body settles down onto the floor instead of
// starting inside it.
const Vector3 kPlayerStart(-0.12f, 0.1f, -3);
// Behind and above: the camera stands at the player's position minus this.
const Vector3 kCameraOffset(0, -12, 8.5f);

// The glow is a share of the base colour: Snow with 0.08 glows at about (0.078, 0.078, 0.08). With
// 0 the material's own setting is left.
MaterialPtr Mat(Color c, const char* name, float emission = 0) {
  auto m = Material::Create(c, name);
  if (emission > 0) m->emission = Color(c.r * emission, c.g * emission, c.b * emission);
  return m;
}

SoundObject* AddSound(GameObject* go, const char* clip, bool loop = false, bool enabled = true) {
  auto* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = loop;
  auto* sound = go->AddComponent<SoundObject>();
  Data_Sound d;
  d.clip = engine::AudioClip::Load(clip);
  d.isLoop = loop;
  sound->listDataSound.push_back(d);
  source->clip = d.clip;
  source->loop = loop;
  source->SetEnabled(enabled);
  return sound;
}

// Gives each sound a child object with its own source, so the running loop can be switched off
// while a scream or a hit plays.
SoundObject* ChildSound(Transform* parent, const char* name, const char* clip, bool loop = false, bool enabled = true) {
  return AddSound(GameObject::Create(name, parent), clip, loop, enabled);
}

// Everything the scene's templates share, made once per build.
struct Kit {
  // Corner radius 0.953 makes the visible tile about 1.65 across its flats against the 1.72
  // spacing, which leaves a joint of about 0.07.
  std::shared_ptr<engine::Mesh> tileMesh = BevelledHexMesh(kTileCorner - 0.04f, kTileHeight, 0.12f);
  std::vector<Vector3> tileHull;
  std::vector<int> tileTriangles;
  MaterialPtr ice = Mat(Color(1, 1, 1), "Ice", 0.06f);
  MaterialPtr snow = Mat(Color(0.97f, 0.98f, 1.0f), "Snow", 0.08f);
  MaterialPtr snowShade = Mat(Color(0.80f, 0.88f, 0.97f), "SnowShade");
  MaterialPtr rock = Mat(Color(0.24f, 0.27f, 0.38f), "Rock");
  MaterialPtr pine = Mat(Color(0.16f, 0.42f, 0.36f), "Pine");
  MaterialPtr bark = Mat(Color(0.40f, 0.27f, 0.18f), "Bark");
  MaterialPtr carrot = Mat(Color(1.0f, 0.52f, 0.12f), "Carrot");
  MaterialPtr coal = Mat(Color(0.08f, 0.08f, 0.1f), "Coal");
  MaterialPtr scarf = Mat(Color(0.92f, 0.22f, 0.30f), "Scarf");
  MaterialPtr crystal = Mat(Color(0.55f, 0.86f, 1.0f), "Crystal", 0.25f);
  MaterialPtr dollSkin = Mat(Color(1.0f, 0.85f, 0.74f), "DollSkin");
  MaterialPtr dollHair = Mat(Color(0.09f, 0.07f, 0.08f), "DollHair");
  MaterialPtr dollCheek = Mat(Color(1.0f, 0.55f, 0.55f), "DollCheek");
  MaterialPtr dollDress = Mat(Color(1.0f, 0.62f, 0.16f), "DollDress");
  MaterialPtr dollEyeShine = Mat(Color(1, 1, 1), "DollEyeShine", 0.6f);

  Kit() {
    // The collider: the hexagon the tiles meet on, top and bottom.
    for (int k = 0; k < 6; ++k) {
      // The first corner points along z and the rest follow in steps of 60 degrees, the same
      // angles BevelledHexMesh uses, so collider and model line up.
      const float a = (90.0f + 60.0f * static_cast<float>(k)) * engine::Mathf::Deg2Rad;
      for (float y : {kTileHeight / 2, -kTileHeight / 2})
        tileHull.push_back(Vector3(kTileCorner * std::cos(a), y, kTileCorner * std::sin(a)));
    }
    // Corner k is stored as point 2k on top and 2k+1 below. Each flat side is a fan of four
    // triangles from its first point; k = 1 gives 0, 2, 4 above and 1, 5, 3 below, the lower one
    // in reverse turn.
    for (int k = 1; k < 5; ++k) {
      tileTriangles.insert(tileTriangles.end(), {0, 2 * k, 2 * k + 2});
      tileTriangles.insert(tileTriangles.end(), {1, 2 * k + 3, 2 * k + 1});
    }
    for (int k = 0; k < 6; ++k) {
      // The remainder closes the ring: side 5 joins points 10 and 11 back to 0 and 1. Two
      // triangles a side bring the total to 20.
      const int a = 2 * k, b = 2 * ((k + 1) % 6);
      tileTriangles.insert(tileTriangles.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  }
};

// The collider, tag and script sit on the root and the mesh on a child, so the tile's look can be
// handled through graphicBrick apart from what carries the player. The Wall tag is how getTheList
// finds tiles for a revive.
GameObject* BuildTile(const Kit& kit) {
  GameObject* tile = GameObject::Create("Brick");
  tile->tag = "Wall";
  auto* collider = tile->AddComponent<engine::MeshCollider>();
  collider->SetMesh(kit.tileHull, kit.tileTriangles);
  auto* brick = tile->AddComponent<Sut_Dat_Brick>();
  GameObject* graphic = GameObject::Create("Graphic", tile->transform());
  auto* renderer = graphic->AddComponent<engine::MeshRenderer>(kit.tileMesh);
  renderer->SetSharedMaterial(kit.ice);
  brick->graphicBrick = graphic;
  return tile;
}

GameObject* BuildSnowBall(const Kit& kit) {
  GameObject* ball = GameObject::Create("SnowBall");
  ball->tag = "EditorOnly";
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // The fall is a tween on the transform, so physics must not pull at the ball; the body is there
  // to make its trigger report contacts.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* sphere = ball->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  // Half the 1.3 width of the model, so the contact matches what is seen.
  sphere->SetRadius(0.65f);
  auto* script = ball->AddComponent<Sut_Dat_SnowBall>();
  // The sound below hangs on the ball, not on this group: hiding the group on landing leaves the
  // landing sound playing.
  GameObject* graphic = engine::AddPartGroup(ball->transform(), "Graphic");
  engine::AddPart(graphic->transform(), "Ball", PrimitiveType::Sphere, Vector3::zero, Vector3(1.3f, 1.3f, 1.3f), kit.snow);
  engine::AddPart(graphic->transform(), "Lump", PrimitiveType::Sphere, Vector3(0.3f, 0.32f, -0.2f),
                  Vector3(0.6f, 0.5f, 0.6f), kit.snowShade);
  script->graphic = graphic;
  script->Audio_SnowBallHitTheGround = ChildSound(ball->transform(), "Audio_HitGround", "snowball_ground_crunch_noise");
  return ball;
}

GameObject* BuildShadow() {
  GameObject* shadow = GameObject::Create("Shadow");
  shadow->AddComponent<Sut_Dat_Shadow>();
  // Must stay the first child, as the ball fades the sprite it finds on child 0.
  GameObject* disc = GameObject::Create("Sprite", shadow->transform());
  disc->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
  auto* sprite = disc->AddComponent<engine::SpriteRenderer>("circle", Color(0.05f, 0.08f, 0.2f, 0.25f));
  // It lies on the floor, so it must not turn to the camera.
  sprite->billboard = false;
  // The ball scales the shadow up to 13.5, so the disc ends about 1.55 wide, slightly more than
  // the 1.3 ball.
  sprite->size = Vector2(0.115f, 0.115f);
  return shadow;
}

engine::ParticleSystem* Burst(GameObject* go, Color color, int count, engine::ParticleRange speed,
                              engine::ParticleRange size, float gravity, float angle) {
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->loop = false;
  // Nothing plays on creation: the pools make these before they are needed, and PlayBurst starts
  // them.
  fx->playOnAwake = false;
  fx->duration = 0.3f;
  fx->rateOverTime = 0;
  fx->bursts = {{0, count}};
  fx->startLifetime = engine::ParticleRange(0.5f, 1.1f);
  fx->startSpeed = speed;
  fx->startSize = size;
  fx->startColor = color;
  fx->gravityModifier = gravity;
  fx->shapeAngle = angle;
  fx->shapeRadius = 0.5f;
  fx->maxParticles = count + 4;
  return fx;
}

// Snow bursting up where a ball lands, with shards of the tile it broke.
GameObject* BuildLandingBurst() {
  // PlayBurst looks for the particle system on this root, so the snow sits here and the shards
  // beneath it.
  GameObject* root = GameObject::Create("VFX");
  Burst(root, Color(0.97f, 0.98f, 1.0f), 26, engine::ParticleRange(2.5f, 6.0f), engine::ParticleRange(0.15f, 0.35f), 1.2f,
        55);
  GameObject* shards = GameObject::Create("Shards", root->transform());
  Burst(shards, Color(0.55f, 0.85f, 1.0f), 14, engine::ParticleRange(3.0f, 7.0f), engine::ParticleRange(0.18f, 0.4f), 2.0f,
        40);
  return root;
}

GameObject* BuildObstacleBurst() {
  GameObject* root = GameObject::Create("VFX_1");
  Burst(root, Color(1, 1, 1), 16, engine::ParticleRange(1.5f, 4.0f), engine::ParticleRange(0.12f, 0.28f), 0.6f, 80);
  return root;
}

// The doll's head: a round face with a black bob and glossy eyes on a striped collar; the head
// (child 1) turns to watch the player.
GameObject* BuildDollHead(const Kit& kit) {
  GameObject* root = GameObject::Create("Tamsa");
  auto* tamsa = root->AddComponent<sut_dat_tamsa>();
  tamsa->timeMove = 0.8f;
  tamsa->timeLookAt = 1.6f;
  engine::AddPart(root->transform(), "Collar", PrimitiveType::Cylinder, Vector3(0, 0.2f, 0), Vector3(2.6f, 0.35f, 2.6f),
                  kit.dollDress);
  // Kept second, after the collar, so that it is child 1. The face parts are placed from its
  // middle, 2 up, and turn with it.
  GameObject* head = engine::AddPartGroup(root->transform(), "Head", Vector3(0, 2.0f, 0));
  Transform* h = head->transform();
  engine::AddPart(h, "Face", PrimitiveType::Sphere, Vector3::zero, Vector3(3.4f, 3.5f, 3.4f), kit.dollSkin);
  // The hair is a sphere a bit larger than the face but set back: its front reaches 1.53 against
  // the face's 1.7, so the face shows in front.
  engine::AddPart(h, "Hair", PrimitiveType::Sphere, Vector3(0, 0.28f, -0.22f), Vector3(3.6f, 3.5f, 3.5f), kit.dollHair);
  engine::AddPart(h, "Fringe", PrimitiveType::Sphere, Vector3(0, 1.0f, 0.95f), Vector3(2.9f, 1.1f, 1.5f), kit.dollHair,
                  Vector3(-20, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    engine::AddPart(h, "Eye", PrimitiveType::Sphere, Vector3(side * 0.62f, 0.2f, 1.5f), Vector3(0.55f, 0.62f, 0.3f),
                    kit.coal);
    engine::AddPart(h, "Shine", PrimitiveType::Sphere, Vector3(side * 0.62f + 0.1f, 0.34f, 1.64f),
                    Vector3(0.16f, 0.16f, 0.08f), kit.dollEyeShine);
    engine::AddPart(h, "Cheek", PrimitiveType::Sphere, Vector3(side * 0.95f, -0.35f, 1.32f), Vector3(0.5f, 0.3f, 0.2f),
                    kit.dollCheek);
  }
  engine::AddPart(h, "Mouth", PrimitiveType::Sphere, Vector3(0, -0.6f, 1.6f), Vector3(0.35f, 0.12f, 0.1f), kit.scarf);
  return root;
}

// The three obstacle kinds: a snowman, an ice crystal and a snowy pine; balls that clip them
// burst on them instead of the ground.
GameObject* ObstacleRoot(const char* name, Vector3 size) {
  GameObject* root = GameObject::Create(name);
  root->tag = "out";
  auto* box = root->AddComponent<engine::BoxCollider>();
  // Raises the box by half its height, so the root's position is the foot of the obstacle: a
  // snowman 1.7 tall has its middle at 0.85.
  box->SetCenter(Vector3(0, size.y / 2, 0));
  box->SetSize(size);
  return root;
}

GameObject* BuildSnowman(const Kit& kit) {
  GameObject* root = ObstacleRoot("Snowman", Vector3(0.9f, 1.7f, 0.9f));
  Transform* t = root->transform();
  engine::AddPart(t, "Base", PrimitiveType::Sphere, Vector3(0, 0.45f, 0), Vector3(1.0f, 0.9f, 1.0f), kit.snow);
  engine::AddPart(t, "Head", PrimitiveType::Sphere, Vector3(0, 1.12f, 0), Vector3(0.66f, 0.64f, 0.66f), kit.snow);
  engine::AddPart(t, "Nose", PrimitiveType::Cone, Vector3(0, 1.12f, 0.42f), Vector3(0.1f, 0.3f, 0.1f), kit.carrot,
                  Vector3(90, 0, 0));
  engine::AddPart(t, "Scarf", PrimitiveType::Cylinder, Vector3(0, 0.84f, 0), Vector3(0.62f, 0.06f, 0.62f), kit.scarf);
  engine::AddPart(t, "Hat", PrimitiveType::Cylinder, Vector3(0, 1.5f, 0), Vector3(0.42f, 0.18f, 0.42f), kit.coal);
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(t, "Eye", PrimitiveType::Sphere, Vector3(side * 0.12f, 1.22f, 0.29f), Vector3(0.08f, 0.08f, 0.05f),
                    kit.coal);
  return root;
}

GameObject* BuildCrystal(const Kit& kit) {
  GameObject* root = ObstacleRoot("IceCrystal", Vector3(1.0f, 1.4f, 1.0f));
  Transform* t = root->transform();
  engine::AddPart(t, "Block", PrimitiveType::HexPrism, Vector3(0, 0.6f, 0), Vector3(1.0f, 1.2f, 1.0f), kit.crystal);
  engine::AddPart(t, "Spike", PrimitiveType::Cone, Vector3(0.25f, 1.05f, 0.1f), Vector3(0.45f, 0.9f, 0.45f), kit.crystal,
                  Vector3(0, 0, -14));
  engine::AddPart(t, "Cap", PrimitiveType::Sphere, Vector3(-0.2f, 1.25f, -0.1f), Vector3(0.6f, 0.25f, 0.6f), kit.snow);
  return root;
}

GameObject* BuildPine(const Kit& kit) {
  GameObject* root = ObstacleRoot("Pine", Vector3(0.9f, 2.6f, 0.9f));
  Transform* t = root->transform();
  engine::AddPart(t, "Trunk", PrimitiveType::Cylinder, Vector3(0, 0.3f, 0), Vector3(0.25f, 0.3f, 0.25f), kit.bark);
  const float ys[] = {0.9f, 1.5f, 2.05f};
  const float ws[] = {1.3f, 1.0f, 0.65f};
  for (int i = 0; i < 3; ++i) {
    engine::AddPart(t, "Needles", PrimitiveType::Cone, Vector3(0, ys[i], 0), Vector3(ws[i], 0.8f, ws[i]), kit.pine);
    engine::AddPart(t, "Snow", PrimitiveType::Cone, Vector3(0, ys[i] + 0.18f, 0), Vector3(ws[i] * 0.62f, 0.4f, ws[i] * 0.62f),
                    kit.snow);
  }
  return root;
}

// Five layouts by difficulty, more and more crowded; every spot stands on a tile and clear of
// the player's start.
std::vector<std::shared_ptr<Data_VatCan>> Layouts(const std::shared_ptr<Kit>& kit) {
  // Turns pairs of x and z into entries standing on the tile tops at 0.02, at full size and turned
  // by one shared angle, 0 when none is given.
  auto place = [](std::initializer_list<std::pair<float, float>> spots, float turn = 0) {
    std::vector<VatCan> out;
    for (auto [x, z] : spots) out.push_back(VatCan{Vector3(x, 0.02f, z), Vector3(0, turn, 0), Vector3(1, 1, 1)});
    return out;
  };
  // The three lists belong to the three obstacle kinds, in order. The rows hold 2, 4, 6, 7 and 9
  // obstacles.
  const struct {
    std::vector<VatCan> s1, s2, s3;
  } rows[] = {
      {place({{-4.56f, 3.0f}, {4.76f, 1.5f}}), {}, {}},
      {place({{-4.56f, 3.0f}, {4.76f, 1.5f}}), place({{-2.84f, 6.0f}, {2.18f, 4.5f}}), {}},
      {place({{-4.56f, 3.0f}, {4.76f, 1.5f}}), place({{-2.84f, 6.0f}, {2.18f, 4.5f}}), place({{-6.13f, -1.5f}, {6.48f, 6.0f}})},
      {place({{-4.56f, 3.0f}, {4.76f, 1.5f}, {0.74f, 7.5f}}), place({{-2.84f, 6.0f}, {2.18f, 4.5f}}),
       place({{-6.13f, -1.5f}, {6.48f, 6.0f}})},
      {place({{-4.56f, 3.0f}, {4.76f, 1.5f}, {0.74f, 7.5f}}), place({{-2.84f, 6.0f}, {2.18f, 4.5f}, {3.90f, -4.5f}}),
       place({{-6.13f, -1.5f}, {6.48f, 6.0f}, {-3.58f, -4.5f}})},
  };
  std::vector<std::shared_ptr<Data_VatCan>> list;
  for (const auto& row : rows) {
    auto d = std::make_shared<Data_VatCan>();
    // The function holds its own share of the kit, which keeps the materials alive after
    // BuildScene has returned.
    d->vatcan_1 = engine::Prefab("Snowman", [kit] { return BuildSnowman(*kit); });
    d->vatcan_2 = engine::Prefab("IceCrystal", [kit] { return BuildCrystal(*kit); });
    d->vatcan_3 = engine::Prefab("Pine", [kit] { return BuildPine(*kit); });
    d->vat_can_s1 = row.s1;
    d->vat_can_s2 = row.s2;
    d->vat_can_s3 = row.s3;
    list.push_back(d);
  }
  return list;
}

// A box that kills by contact: PlayerController acts on its tag, and as a trigger it lets the body
// pass on through. The centre is in world space.
void KillVolume(Transform* parent, const char* name, Vector3 center, Vector3 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->tag = "WallEndMap";
  go->transform()->SetPosition(center);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
}

// The drop: dark water far below, snowy cliffs with pines around the floor, falling snow.
void BuildSurroundings(const Kit& kit) {
  GameObject* world = GameObject::Create("Scenery");
  Transform* w = world->transform();
  // Cliffs: rock columns with snowy tops standing out of the drop.
  const struct {
    float x, z, w, d, top;
  } cliffs[] = {{-12.5f, -4, 6, 9, 0.4f},  {-13.5f, 6, 8, 10, 1.4f}, {12.8f, -3, 6, 8, 0.8f},  {14.0f, 7, 8, 11, 2.0f},
                {-6, 16.5f, 10, 6, 2.4f},  {5, 17.5f, 12, 6, 3.2f},  {-12, 16, 6, 6, 3.0f},   {13, 16.5f, 6, 6, 3.6f},
                {-11, -12.5f, 6, 6, -0.4f}, {11.5f, -12, 6, 6, -0.2f}};
  for (const auto& c : cliffs) {
    // Columns are 18 tall with the middle 9 below the top: the first, with its top at 0.4, reaches
    // down to -17.6.
    engine::AddPart(w, "Cliff", PrimitiveType::Cube, Vector3(c.x, c.top - 9, c.z), Vector3(c.w, 18, c.d), kit.rock);
    engine::AddPart(w, "CliffSnow", PrimitiveType::Cube, Vector3(c.x, c.top + 0.15f, c.z), Vector3(c.w + 0.3f, 0.5f, c.d + 0.3f),
                    kit.snow);
  }
  // Each y equals the top of the cliff under that spot, so the trunk starts on the rock and its
  // first 0.4 is in the snow. Moving a cliff means moving its trees.
  const Vector3 pines[] = {{-12, 0.4f, -6}, {-11, 0.4f, -2}, {-14.5f, 1.4f, 4}, {-12, 1.4f, 9}, {12, 0.8f, -5},
                           {14, 0.8f, -1}, {13, 2.0f, 4},    {15, 2.0f, 10},   {-5, 2.4f, 16}, {4, 3.2f, 17},
                           {8, 3.2f, 18},  {-12, 3.0f, 15}};
  for (const Vector3& p : pines) {
    GameObject* tree = BuildPine(kit);
    // Without the tag and the collider the tree is scenery: balls do not burst on it.
    tree->tag = "Untagged";
    engine::DestroyImmediate(tree->GetComponent<engine::BoxCollider>());
    tree->transform()->SetParent(w, false);
    tree->transform()->SetPosition(p);
    // Size comes from the place, so the trees differ but look the same in each build: x + z of -18
    // gives 1.3, -13 gives 1.5. The range is 1.3 to just under 1.9.
    const float s = 1.3f + 0.2f * std::fmod(std::fabs(p.x + p.z), 3.0f);
    tree->transform()->SetLocalScale(Vector3(s, s, s));
  }
  GameObject* snowfall = GameObject::Create("Snowfall", w);
  snowfall->transform()->SetPosition(Vector3(0, 9, 2));
  auto* fx = snowfall->AddComponent<engine::ParticleSystem>();
  fx->shape = engine::ParticleShape::Sphere;
  fx->shapeRadius = 13;
  fx->startSpeed = engine::ParticleRange(0.1f, 0.4f);
  fx->startLifetime = engine::ParticleRange(5, 7);
  fx->startSize = engine::ParticleRange(0.08f, 0.16f);
  fx->startColor = Color(1, 1, 1, 0.9f);
  fx->gravityModifier = 0.06f;
  // At 14 a second and at most 7 seconds of life there are up to 98 flakes, just within the cap of
  // 100.
  fx->rateOverTime = 14;
  fx->maxParticles = 100;
}

GameObject* BuildPlayer(Sut_Dat_SmoothCameraFollow* follow) {
  GameObject* root = GameObject::Create("MyPlayer");
  root->transform()->SetPosition(kPlayerStart);
  auto* me = root->AddComponent<Sut_Dat_MyPlayer>();
  auto* controller = root->AddComponent<Sut_Dat_PlayerController>();
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(1);
  // The scripts set the facing; without this a bump could tip the capsule over.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  // Half the height, so the capsule stands on the root's origin and positions mean the feet.
  capsule->SetCenter(Vector3(0, 0.9f, 0));
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  me->rigid = body;
  me->myCollider = capsule;
  // The root itself, so the drag turns the same transform whose forward the player runs along.
  me->tran_Rotate = root->transform();
  me->speed = 5.5f;
  controller->myPlayer = me;
  controller->SMF = follow;
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = true;
  o.isAddOutline = true;
  o.yaw = 0;
  // The builder hands over the character here. The function holds me by reference, so it must be
  // called before BuildPlayer returns.
  meta::BuildCharacter(root->transform(), o, [&](meta::Character& c) {
    me->animator = c.humanoid->animator();
    me->m_Ragdoll = c.humanoid->ragdoll();
    me->bodyColliderScript_Head = c.humanoid->skeleton()->GetBone(engine::HumanBone::Head);
  });
  // Made switched off; MyPlayer's FixedUpdate enables it while the pointer is held.
  me->audio_Run = ChildSound(root->transform(), "Audio_Run", "run_steps_snow_noise", true, false);
  me->audio_Fall = ChildSound(root->transform(), "Audio_Fall", "fall_scream_whoosh");
  me->audio_HitBySnowBall = ChildSound(root->transform(), "Audio_HitBySnowBall", "snowball_body_hit");
  return root;
}

GameObject* BuildBot() {
  GameObject* root = GameObject::Create("Bot");
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(1);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter(Vector3(0, 0.9f, 0));
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  auto* bot = root->AddComponent<Sut_Dat_BotBehaviour>();
  bot->speed = engine::Random::Range(2.6f, 3.6f);
  meta::CharacterOptions o;
  o.name = "Model";
  o.yaw = 0;
  o.stt = engine::Random::RangeInclusive(1, 456);
  meta::BuildCharacter(root->transform(), o, [&](meta::Character& c) { bot->animator = c.humanoid->animator(); });
  bot->Audio_Run = ChildSound(root->transform(), "Audio_Run", "run_steps_snow_noise", true, false);
  bot->Audio_Fall = ChildSound(root->transform(), "Audio_Fall", "fall_scream_whoosh");
  bot->Audio_HitBySnowBall = ChildSound(root->transform(), "Audio_HitBySnowBall", "snowball_body_hit");
  return root;
}

void BuildTimer(Transform* ui, Sut_Dat_Timer* timer) {
  // The picture is the whole panel (its shadow too), so that hiding it hides all of it.
  GameObject* holder = shell::MakeRect("Time", ui, Vector2(0, -150), Vector2(400, 140), Vector2(0.5f, 1));
  auto* back = holder->AddComponent<engine::ui::Image>();
  // Fully transparent: this image serves as the handle that Awake and Show switch, while the panel
  // beneath gives the look.
  back->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  back->raycastTarget = false;
  auto* panel = shell::MakePanel("Face", holder->transform(), Vector2::zero, Vector2(400, 140),
                                 Color(0.10f, 0.16f, 0.34f, 0.92f), "ui_pill");
  auto* text = shell::MakeLabel("Txt_Time", panel->transform(), "00:30", 84, shell::palette::white, Vector2(0, 2),
                                Vector2(380, 130));
  // The holder is a separate object from the timer's own, so hiding it does not switch off the
  // component that counts.
  timer->Time = back;
  timer->txtTimer = text;
}

void BuildStartPopup(Transform* ui) {
  GameObject* popup = shell::MakeLayer("PopupTutorial", ui);
  auto* tutorial = popup->AddComponent<Sut_Dat_PopupTutorial>();
  auto* card = shell::MakePanel("Card", popup->transform(), Vector2(0, 120), Vector2(880, 560),
                                Color(0.93f, 0.97f, 1.0f, 0.96f), "ui_panel");
  shell::MakeLabel("Title", card->transform(), "SNOW DROP", 92, Color(0.16f, 0.36f, 0.70f), Vector2(0, 190),
                   Vector2(840, 120));
  auto* info = shell::MakeLabel("TxtInfo", card->transform(),
                                "Snowballs fall where the shadows grow and break the ice.\nKeep running and stay on the "
                                "floor until the clock runs out!",
                                40, shell::palette::ink, Vector2(0, 40), Vector2(800, 200), false);
  info->alignment = engine::ui::TextAnchor::MiddleCenter;
  // The popup's Awake hides these lines once they have been shown in an earlier play.
  tutorial->txtInfo = info;
  // A tap can destroy the popup before the button's action runs; this reference then tests as
  // empty and the click does nothing more than its sound.
  engine::Ref<Sut_Dat_PopupTutorial> self(tutorial);
  tutorial->btnReady = shell::MakeButton("Btn_Ready", card->transform(), "TAP TO START", Vector2(0, -170),
                                         Vector2(620, 150), shell::palette::green, [self] {
                                           shell::PlayClick();
                                           if (self) self->Click_On_BtnStart();
                                         });
}

Tutorial1* BuildHint(Transform* ui) {
  GameObject* hint = GameObject::Create("Tutorial1", ui);
  auto* tutorial = hint->AddComponent<Tutorial1>();
  GameObject* all = shell::MakeRect("All", ui, Vector2(0, 300), Vector2(900, 420), Vector2(0.5f, 0));
  auto* pill = shell::MakePanel("Hint", all->transform(), Vector2(0, -60), Vector2(820, 140), shell::palette::white, "ui_pill");
  shell::MakeLabel("Text", pill->transform(), "HOLD AND DRAG TO RUN", 64, shell::palette::ink, Vector2(0, 2),
                   Vector2(800, 130));
  auto* hand = shell::MakePanel("Hand", all->transform(), Vector2(250, -170), Vector2(120, 120), shell::palette::yellow,
                                "ui_circle");
  // Shrinks to 0.78 and back without end, 0.45 seconds each way, so a press looks repeated every
  // 0.9 seconds.
  auto* pulse = shell::PanelObject(hand)->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(0.78f, 0.78f, 1);
  pulse->duration = 0.45f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  tutorial->obj_All = all;
  tutorial->obj_Hand = shell::PanelObject(hand);
  return tutorial;
}

// The developer's replay buttons, one a level; shown in development builds only.
void BuildDebugButtons(Transform* ui) {
  GameObject* row = shell::MakeRect("PopUpTest", ui, Vector2(-300, -330), Vector2(560, 100), Vector2(1, 1));
  auto* test = row->AddComponent<Sut_Dat_PopUpTest>();
  engine::Ref<Sut_Dat_PopUpTest> self(test);
  // Centres the five buttons in the row, from x -220 to 220 in steps of 110, which leaves 14
  // between buttons 96 wide. Each action keeps its own copy of a.
  for (int a = 1; a <= 5; ++a)
    shell::MakeButton("Btn_SS_" + std::to_string(a), row->transform(), std::to_string(a),
                      Vector2(-220 + 110 * static_cast<float>(a - 1), 0), Vector2(96, 96), shell::palette::purple,
                      [self, a] {
                        shell::PlayClick();
                        if (self) self->Click_On_Btn_SS(a);
                      },
                      44);
  row->SetActive(engine::Build::isDevelopmentBuild() || engine::Build::isEditor());
}

}  // namespace

// Each face gets its own vertices even where corners meet, so normals and colours stay flat and
// the edges look sharp. The result is one mesh of 68 vertices and 36 triangles: two hexagons, six
// rim and six side quads, and two streaks.
std::shared_ptr<engine::Mesh> BevelledHexMesh(float r, float h, float b) {
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<int> tri;
  auto corner = [](float radius, int k, float y) {
    // The remainder lets callers ask for corner k + 1 on the last side and get corner 0.
    const float a = (90.0f + 60.0f * static_cast<float>(k % 6)) * engine::Mathf::Deg2Rad;
    return Vector3(radius * std::cos(a), y, radius * std::sin(a));
  };
  // A flat face (a convex polygon in ring order) turned to face `out`.
  auto face = [&](std::vector<Vector3> pts, Vector3 out, Color col) {
    const int base = static_cast<int>(v.size());
    Vector3 normal = Vector3::Cross(pts[1] - pts[0], pts[2] - pts[0]).normalized();
    // Callers need not care about turning direction. The top ring, for one, gives a normal
    // pointing down, so it is reversed here and the triangles below swap two indices to match.
    const bool flip = Vector3::Dot(normal, out) < 0;
    if (flip) normal = normal * -1.0f;
    for (const Vector3& p : pts) {
      v.push_back(p);
      n.push_back(normal);
      c.push_back(col);
    }
    // A fan from the first point: six points give four triangles, four points give two.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
      if (flip) tri.insert(tri.end(), {base, base + i + 1, base + i});
      else tri.insert(tri.end(), {base, base + i, base + i + 1});
    }
  };
  // For the scene's tile (0.953, 0.6, 0.12) the top ring has radius 0.833 at height 0.3, and the
  // rim slopes down to 0.216. It needs b below r, and 0.7 b below h, or the faces cross over.
  const float top = h / 2, bottom = -h / 2, rin = r - b, ring = top - b * 0.7f;
  const Color topColor(0.60f, 0.83f, 0.98f), rimColor(0.93f, 0.98f, 1.0f), sideColor(0.30f, 0.55f, 0.85f),
      underColor(0.16f, 0.30f, 0.52f);
  std::vector<Vector3> topFace, under;
  for (int k = 0; k < 6; ++k) {
    topFace.push_back(corner(rin, k, top));
    under.push_back(corner(r, k, bottom));
  }
  face(topFace, Vector3(0, 1, 0), topColor);
  face(under, Vector3(0, -1, 0), underColor);
  for (int k = 0; k < 6; ++k) {
    // The middle of the side's edge at height 0, so as a direction it points straight out; the rim
    // adds height to lean it upward.
    Vector3 mid = (corner(r, k, 0) + corner(r, k + 1, 0)) * 0.5f;
    face({corner(rin, k, top), corner(rin, k + 1, top), corner(r, k + 1, ring), corner(r, k, ring)},
         (mid + Vector3(0, 0.8f, 0)).normalized(), rimColor);
    face({corner(r, k, ring), corner(r, k + 1, ring), corner(r, k + 1, bottom), corner(r, k, bottom)}, mid.normalized(),
         sideColor);
  }
  // A frost streak across the top, a little above it, so that the tiles catch the light.
  for (int s = 0; s < 2; ++s) {
    // Fixed places that do not grow with r: the farthest corner lies about 0.56 from the middle,
    // inside the scene tile's inner edge at 0.72. The 0.002 lift keeps the streak from flickering
    // against the top face.
    const float z0 = -0.25f + 0.42f * static_cast<float>(s), x0 = -0.5f + 0.3f * static_cast<float>(s);
    face({Vector3(x0, top + 0.002f, z0), Vector3(x0 + 0.45f, top + 0.002f, z0 + 0.22f),
          Vector3(x0 + 0.45f, top + 0.002f, z0 + 0.30f), Vector3(x0, top + 0.002f, z0 + 0.08f)},
         Vector3(0, 1, 0), Color(0.95f, 0.99f, 1.0f));
  }
  auto mesh = std::make_shared<engine::Mesh>("IceTile");
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetColors(std::move(c));
  mesh->SetTriangles(std::move(tri));
  return mesh;
}

void BuildScene() {
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::SutDat_Reskin, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  // Lives to the end of the function, so it spans the making and linking of everything below.
  engine::BatchScope batch(world);
  // Shared, because the prefab functions for tiles, balls, heads and obstacles go on using it
  // after this function has ended.
  auto kit = std::make_shared<Kit>();

  // The same sum the follow script makes each frame, here (-0.12, 12.1, -11.5), so the view does
  // not jump when it takes over.
  auto* camera = shell::MakeCamera(kPlayerStart - kCameraOffset, kPlayerStart + Vector3(0, 1, 0),
                                   Color(0.07f, 0.09f, 0.19f), 60);
  camera->farClipPlane = 120;
  shell::MakeSun();
  auto* follow = camera->gameObject()->AddComponent<Sut_Dat_SmoothCameraFollow>();
  follow->offset = kCameraOffset;
  BuildSurroundings(*kit);

  // The countdown first: the controller reads it when it wakes.
  GameObject* timerObject = GameObject::Create("Sut_Dat_Timer", s.ui);
  auto* timer = timerObject->AddComponent<Sut_Dat_Timer>();
  BuildTimer(s.ui, timer);

  GameObject* player = BuildPlayer(follow);
  // The two need each other: the player is built with the follow script, which gets its target
  // once the player exists.
  follow->player = player->transform();
  GameObject* touch = GameObject::Create("TouchRotateSingle");
  touch->AddComponent<TouchRotateSingle>();

  GameObject* controllerObject = GameObject::Create("Sut_Dat_GameController");
  auto* controller = controllerObject->AddComponent<Sut_Dat_GameController>();
  controller->SeasonIncrease = 10;
  controller->interval = 2;
  controller->max_interval = 1;
  controller->interval_SpawnPl = 4;
  controller->maxInterval_SpawnPl = 2;
  controller->interval_Increase = 5;
  controller->_playTime = 30;
  // Seconds a ball takes to fall and its shadow to grow, read at each drop.
  controller->timeMove = 2;
  controller->max_timeMove = 1;
  // PlayerController holds the player to this rectangle with small margins of its own.
  controller->minX = kMinX;
  controller->maxX = kMaxX;
  controller->minZ = kMinZ;
  controller->maxZ = kMaxZ;
  controller->myPlayer = player->GetComponent<Sut_Dat_MyPlayer>();
  controller->Player = player->GetComponent<Sut_Dat_PlayerController>();
  controller->Audio_TenSecCountDown =
      ChildSound(controllerObject->transform(), "Audio_TenSecCountDown", "ten_second_countdown_music");
  auto* bots = controllerObject->AddComponent<Sut_Dat_BotManager>();
  bots->soLuong_Bot = 9;
  bots->botPrefab = engine::Prefab("Bot", [] { return BuildBot(); });

  GameObject* mapObject = GameObject::Create("Sut_Dat_InitMap");
  auto* map = mapObject->AddComponent<Sut_Dat_InitMap>();
  map->controller = controller;
  map->brick = engine::Prefab("Brick", [kit] { return BuildTile(*kit); });
  map->Bricks = GameObject::Create("Bricks")->transform();
  map->vc1 = GameObject::Create("VatCan_1")->transform();
  map->vc2 = GameObject::Create("VatCan_2")->transform();
  map->vc3 = GameObject::Create("VatCan_3")->transform();
  map->listDataVatCan = Layouts(kit);

  GameObject* poolObject = GameObject::Create("Sut_Dat_ObjectPooler");
  auto* pooler = poolObject->AddComponent<Sut_Dat_ObjectPooler>();
  // The first name of each entry is the key SpawnFromPool is asked for; the ObjectDestroy key
  // holds snowballs. Each ball takes one shadow, so those two have the same size, 24.
  pooler->pools = {
      {"ObjectDestroy", engine::Prefab("SnowBall", [kit] { return BuildSnowBall(*kit); }), 24},
      {"Shad", engine::Prefab("Shadow", [] { return BuildShadow(); }), 24},
      {"Tamsa", engine::Prefab("Tamsa", [kit] { return BuildDollHead(*kit); }), 6},
      {"VFX", engine::Prefab("VFX", [] { return BuildLandingBurst(); }), 12},
      {"VFX_1", engine::Prefab("VFX_1", [] { return BuildObstacleBurst(); }), 8},
  };

  GameObject* drop = GameObject::Create("WallEndMap");
  // The top of this box is at -2.5, well under the tiles' undersides at -0.58, so standing on the
  // floor does not touch it.
  KillVolume(drop->transform(), "Below", Vector3(0, -3.5f, 1), Vector3(60, 2, 60));
  // The sides stand 3 outside the low edges and 4.5 outside the high ones, at x -10 and 11.5 and z
  // -9 and 12.5, each from y -10 to 2.
  KillVolume(drop->transform(), "Left", Vector3(kMinX - 3, -4, 1), Vector3(1, 12, 40));
  KillVolume(drop->transform(), "Right", Vector3(kMaxX + 4.5f, -4, 1), Vector3(1, 12, 40));
  KillVolume(drop->transform(), "Near", Vector3(0, -4, kMinZ - 3), Vector3(40, 12, 1));
  KillVolume(drop->transform(), "Far", Vector3(0, -4, kMaxZ + 4.5f), Vector3(40, 12, 1));

  controller->tut1 = BuildHint(s.ui);
  BuildStartPopup(s.ui);
  BuildDebugButtons(s.ui);
}

}  // namespace sut_dat
