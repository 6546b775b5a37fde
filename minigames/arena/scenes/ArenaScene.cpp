/*
 * Builds whole arena scenes from code. Each entry point at the end describes its scene in a
 * Variant and passes it to BuildArenaScene, which lays out the ring, sounds and nodes, then the
 * manager, player, interface and camera. The manager is the meeting point: it receives the
 * prefabs, AI profiles, weapon lists and interface objects. Enemies and blood effects are handed
 * over as builder functions that run later, so these must not refer to anything that ends with the
 * build. The manager has to exist before the interface, and the player before the camera that
 * follows it.
 */
#include "minigames/arena/scenes/ArenaScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Humanoid.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/arena/ArenaCameraRig.h"
#include "minigames/arena/Element.h"
#include "minigames/arena/HandleInput.h"
#include "minigames/arena/InputManager.h"
#include "minigames/arena/Move_CameraFollow.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_MapConfig.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SelectWeapon.h"
#include "minigames/arena/Move_SelectWeapon_2.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "minigames/arena/PickerStage.h"
#include "minigames/arena/scenes/ArenaWeapons.h"

namespace arena {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

constexpr float kPi = 3.14159265f;
// The melee reach ring is drawn at this radius before its scale.
constexpr float kRingRadius = 3.375f / 1.95f;

// The defaults describe the normal scene, so an entry point sets just what differs. The value
// lives no longer than the entry point's call, so anything that runs later has to copy what it
// needs.
struct Variant {
  MiniGame game = MiniGame::Skorvane_ios;
  // Zero gives the player an empty weapon slot and a reach ring of radius 6.5. Another value gives
  // a melee hitbox and a carried blade instead, and makes the enemies a little slower, 3.2 against
  // 3.6.
  int modeId = 0;
  // Gives six traps instead of four, hides the clock and draws the two wider camera poses back by
  // 15%. It does not change the arena's size; radius is set separately.
  bool isFinalGame = false;
  bool dark = false;
  bool direct = false;  // opened with --scene: plays without the run's start
  bool picker = false;  // the weapons lie in the scene and are tapped, no weapon screen
  // Most of the layout is worked out from this. At 13 the sand is 26 across, the wall's middle
  // line runs at 13.5 and the traps stand at 11. The centre line, the player's starting nodes and
  // the player's reach keep fixed sizes.
  float radius = 13;
  int maxTime = 60;
};

using shell::Glow;
using shell::Solid;

// The arena's patterns are faint.
MaterialPtr Mat(Color c, const char* name, const char* pattern = "", Vector2 scale = Vector2(1, 1),
                float strength = 0.08f) {
  return shell::Mat(c, name, pattern, scale, strength);
}

// Both switches are off by default, which suits the death sounds that are started by hand; the
// player's footsteps turn both on.
engine::AudioSource* Sound(GameObject* go, const char* clip, bool loop = false, bool playOnAwake = false) {
  auto* s = go->AddComponent<engine::AudioSource>();
  s->clip = engine::AudioClip::Load(clip);
  s->loop = loop;
  s->playOnAwake = playOnAwake;
  return s;
}

SoundInfor Clip(const char* name) { return SoundInfor{engine::AudioClip::Load(name), 1}; }

// Bools of the fighters' animator, earlier ones winning; with every bool off they run.
std::shared_ptr<const engine::AnimatorController> FighterController() {
  // Built on the first call and then shared: each fighter's animator gets the same const
  // controller, while the values of the bools belong to the fight and not to this table.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    const std::pair<const char*, const char*> states[] = {{"IsDead", "Dead"},  {"IsWin", "Win"},
                                                          {"IsUlti", "Ulti"},  {"IsAttack", "Attack"},
                                                          {"IsDance", "Dance"}, {"IsIdle", "Idle"}};
    auto c = std::make_shared<engine::AnimatorController>();
    // Idle until the fight asks for something else.
    for (auto [b, s] : states) c->AddBool(b, std::string_view(b) == "IsIdle");
    auto& l = c->AddLayer("Base Layer");
    l.AddState("Idle", engine::HumanClips::Get("Idle"));
    l.AddState("Run", engine::HumanClips::Get("Run"));
    // Idle is in the table as well and was added above, so the name check keeps it from being
    // added twice.
    for (auto [b, s] : states)
      if (l.IndexOf(s) < 0) l.AddState(s, engine::HumanClips::Get(s));
    // Each state can be entered from any other when its own bool is on and all the earlier ones
    // are off. Attack, fourth in the table, needs IsAttack on and IsDead, IsWin and IsUlti off, so
    // a fighter who dies in mid-attack goes to Dead. Moving a row changes its priority.
    for (std::size_t i = 0; i < std::size(states); ++i) {
      auto& t = l.AddAnyStateTransition(states[i].second).If(states[i].first).Duration(i == 0 ? 0.1f : 0.12f);
      for (std::size_t j = 0; j < i; ++j) t.IfNot(states[j].first);
    }
    // Run has no bool of its own and needs all six off. Together with the loop above this leaves
    // exactly one transition open for any mix of bools, so two states never compete.
    auto& run = l.AddAnyStateTransition("Run").Duration(0.12f);
    for (auto [b, s] : states) run.IfNot(b);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

// A ring of short dashes on the ground.
GameObject* Ring(Transform* parent, const char* name, float radius, const MaterialPtr& m, int dashes = 28) {
  GameObject* ring = engine::AddPartGroup(parent, name, Vector3(0, 0.03f, 0));
  for (int k = 0; k < dashes; ++k) {
    // Angles start at +z and turn towards +x, hence sine for x and cosine for z. The wall, stands,
    // traps and spawn nodes are laid out in the same way.
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(dashes);
    engine::AddPart(ring->transform(), "Dash", PrimitiveType::Cube,
                    Vector3(std::sin(a) * radius, 0, std::cos(a) * radius),
                    Vector3(radius * 2 * kPi / static_cast<float>(dashes) * 0.6f, 0.02f, 0.09f), m,
                    Vector3(0, a * 180 / kPi + 90, 0));
  }
  return ring;
}

// The ring of sand (or the dark floor), its wall, the stands and the spike traps.
void BuildArena(const Variant& v, Transform* world) {
  const float r = v.radius;
  const Color sand = v.dark ? Color(0.16f, 0.15f, 0.2f) : Color(0.84f, 0.56f, 0.3f);
  const Color wallColor = v.dark ? Color(0.26f, 0.1f, 0.32f) : Color(0.85f, 0.28f, 0.3f);
  // The solid floor under everything, its top at height 0.
  GameObject* floor = Solid(PrimitiveType::Cube, "Floor", world, Vector3(0, -0.5f, 0), Vector3(2 * r + 12, 1, 2 * r + 12),
                            Mat(v.dark ? Color(0.08f, 0.08f, 0.11f) : Color(0.55f, 0.78f, 0.45f), "Ground", "grid",
                                Vector2(8, 8), 0.05f));
  floor->tag = "Untagged";
  engine::AddPart(world, "Sand", PrimitiveType::Cylinder, Vector3(0, 0.005f, 0), Vector3(2 * r, 0.005f, 2 * r),
                  Mat(sand, "Sand", "dots", Vector2(18, 18), v.dark ? 0.15f : 0.07f));
  Ring(world, "CentreLine", 3.1f, Mat(v.dark ? Color(0.5f, 0.3f, 0.7f) : Color(0.98f, 0.9f, 0.75f), "Line"), 32);
  // The edge line lies 0.6 inside the rim of the sand, at 12.4 in the normal arena, and takes
  // twice as many dashes as the small centre ring because its circle is much longer.
  Ring(world, "EdgeLine", r - 0.6f, Mat(v.dark ? Color(0.5f, 0.3f, 0.7f) : Color(0.98f, 0.9f, 0.75f), "Line"), 64);
  // The wall: segments around the ring, striped like a circus.
  const int segments = 28;
  auto wallA = Mat(wallColor, "WallA");
  auto wallB = Mat(v.dark ? Color(0.12f, 0.1f, 0.16f) : Color(0.98f, 0.96f, 0.92f), "WallB");
  auto cap = Mat(v.dark ? Color(0.9f, 0.75f, 0.2f) : Color(0.98f, 0.78f, 0.2f), "WallCap");
  // The dark arena has only a dim light, so the caps give off a little light of their own to keep
  // the wall's edge readable.
  if (v.dark) cap->emission = Color(0.3f, 0.22f, 0.04f);
  const float wr = r + 0.5f;
  // A segment is its share of the circle plus 0.05. At radius 13 that is 84.8 / 28 + 0.05, about
  // 3.08, so neighbours overlap on the inner side and leave no slit between the straight pieces.
  const float seg = 2 * kPi * wr / static_cast<float>(segments) + 0.05f;
  for (int k = 0; k < segments; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    const Vector3 p(std::sin(a) * wr, 0.6f, std::cos(a) * wr);
    // The two colours alternate by k, which closes neatly because the segment count is even; an
    // odd count would put two pieces of the same colour side by side.
    GameObject* w = Solid(PrimitiveType::Cube, "Wall", world, p, Vector3(seg, 1.2f, 0.6f), k % 2 ? wallA : wallB,
                          Vector3(0, a * 180 / kPi, 0));
    w->tag = "Wall";
    // The cap hangs under the wall segment, so its numbers are fractions of that segment's size:
    // 1.02 makes it slightly longer than the wall, and 1.15 of the 0.6 thickness makes it overhang
    // on both sides.
    engine::AddPart(w->transform(), "Cap", PrimitiveType::Cube, Vector3(0, 0.55f, 0), Vector3(1.02f, 0.12f, 1.15f), cap);
  }
  // Stands behind the wall, with a crowd of coloured heads.
  auto stand = Mat(v.dark ? Color(0.1f, 0.09f, 0.13f) : Color(0.62f, 0.66f, 0.75f), "Stand", "stripes", Vector2(1, 3));
  for (int tier = 0; tier < 3; ++tier) {
    const float tr = r + 2.0f + 1.6f * static_cast<float>(tier);
    // The tiers are 1.0, 2.4 and 3.8 high. Each box is centred at half its height and so reaches
    // down to the ground, which means no gap shows beneath the higher rows.
    const float top = 1.0f + 1.4f * static_cast<float>(tier);
    const float step = 2 * kPi * tr / static_cast<float>(segments) + 0.1f;
    for (int k = 0; k < segments; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
      engine::AddPart(world, "Tier", PrimitiveType::Cube, Vector3(std::sin(a) * tr, top * 0.5f, std::cos(a) * tr),
                      Vector3(step, top, 1.7f), stand, Vector3(0, a * 180 / kPi, 0));
    }
  }
  const Color crowd[] = {Color(0.95f, 0.3f, 0.35f), Color(0.25f, 0.6f, 0.95f), Color(0.98f, 0.8f, 0.2f),
                         Color(0.3f, 0.8f, 0.45f), Color(0.75f, 0.4f, 0.9f)};
  // Five materials are shared by all 90 fans (26 + 30 + 34). In the dark arena the colours are
  // dimmed to 45% so that the crowd stays in the background.
  std::vector<MaterialPtr> crowdMats;
  for (const Color& c : crowd) crowdMats.push_back(Mat(v.dark ? c * 0.45f : c, "Fan"));
  int n = 0;
  for (int tier = 0; tier < 3; ++tier) {
    const float tr = r + 2.0f + 1.6f * static_cast<float>(tier);
    const int count = 26 + 4 * tier;
    for (int k = 0; k < count; ++k) {
      // Each tier is turned by half a place more than the one before it, so the heads of the
      // second row show between those of the first instead of straight behind them.
      const float a = 2 * kPi * (static_cast<float>(k) + 0.5f * static_cast<float>(tier)) / static_cast<float>(count);
      // The height is the tier's top plus 0.2. A fan is 0.8 high and centred here, so its lowest
      // 0.2 is sunk into the stand and it never seems to float. This must be changed together with
      // the tier heights above.
      const float y = 1.0f + 1.4f * static_cast<float>(tier) + 0.2f;
      // Boxes: a crowd of hundreds of triangles each would cost the software renderer dearly.
      engine::AddPart(world, "Fan", PrimitiveType::Cube, Vector3(std::sin(a) * tr, y, std::cos(a) * tr),
                      Vector3(0.5f, 0.8f, 0.5f), crowdMats[static_cast<std::size_t>(n++ % 5)], Vector3(0, a * 180 / kPi, 0));
    }
  }
  // Spike traps near the wall: touching one is death.
  auto plate = Mat(Color(0.25f, 0.25f, 0.3f), "TrapPlate", "grid", Vector2(2, 2), 0.2f);
  auto spike = Mat(Color(0.82f, 0.85f, 0.9f), "Spike");
  auto warn = Mat(Color(0.95f, 0.75f, 0.1f), "TrapWarn", "stripes", Vector2(4, 4), 0.5f);
  warn->patternColor = Color(0.12f, 0.12f, 0.12f, 1);
  // The traps share the circle evenly and are shifted by half a step: four stand at 45, 135, 225
  // and 315 degrees, six at 30, 90, 150 and so on.
  const int traps = v.isFinalGame ? 6 : 4;
  for (int k = 0; k < traps; ++k) {
    const float a = 2 * kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(traps);
    GameObject* trap = GameObject::Create("SpikeTrap", world);
    // The melee hitbox in BuildPlayer carries the same tag, so a trap and a blade are told apart
    // by their objects and not by the tag.
    trap->tag = "DieBox";
    trap->transform()->SetLocalPosition(Vector3(std::sin(a) * (r - 2.0f), 0, std::cos(a) * (r - 2.0f)));
    trap->transform()->SetLocalEulerAngles(Vector3(0, a * 180 / kPi, 0));
    auto* box = trap->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(Vector3(0, 0.25f, 0));
    // The trigger matches the 1.6 plate and not the 2.0 warning square, so a striped border of 0.2
    // on each side can be stepped on before the deadly part begins. It reaches from the ground to
    // a height of 0.5.
    box->SetSize(Vector3(1.6f, 0.5f, 1.6f));
    engine::AddPart(trap->transform(), "Warn", PrimitiveType::Cube, Vector3(0, 0.02f, 0), Vector3(2.0f, 0.04f, 2.0f), warn);
    engine::AddPart(trap->transform(), "Plate", PrimitiveType::Cube, Vector3(0, 0.06f, 0), Vector3(1.6f, 0.08f, 1.6f), plate);
    // Nine spikes in a three by three grid, 0.5 apart, with the middle one at the trap's centre.
    // They are for show; the box above does the touching.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        engine::AddPart(trap->transform(), "Spike", PrimitiveType::Cone,
                        Vector3(-0.5f + 0.5f * static_cast<float>(i), 0.3f, -0.5f + 0.5f * static_cast<float>(j)),
                        Vector3(0.3f, 0.45f, 0.3f), spike);
  }
  if (v.dark) {
    // Spotlights from the dark: bright pools on the floor and faint beams.
    auto pool = Glow(Color(1.0f, 0.92f, 0.7f, 0.22f), "LightPool", 0.6f);
    auto beam = Glow(Color(1.0f, 0.95f, 0.8f, 0.06f), "Beam", 0.5f);
    // These are fractions of the arena's radius, so the lights spread with it: at 13 the outer
    // four stand at 6.5 by 5.85 from the middle. The first, with x at zero, is the centre one and
    // gets the wider pool, 7.5 against 6.
    const Vector3 spots[] = {{0, 0, 0}, {-0.5f, 0, 0.45f}, {0.5f, 0, 0.45f}, {-0.5f, 0, -0.45f}, {0.5f, 0, -0.45f}};
    for (const Vector3& s : spots) {
      const Vector3 p(s.x * r, 0, s.z * r);
      const float size = s.x == 0 ? 7.5f : 6.0f;
      engine::AddPart(world, "SpotPool", PrimitiveType::Cylinder, p + Vector3(0, 0.02f, 0), Vector3(size, 0.004f, size), pool);
      // The beam is 18 high and centred at 9, so it runs from the floor up to just under the lamp.
      // A spotlight is made of these drawn shapes alone; no Light component is added for it.
      engine::AddPart(world, "SpotBeam", PrimitiveType::Cone, p + Vector3(0, 9, 0), Vector3(size, 18, size), beam);
      engine::AddPart(world, "Lamp", PrimitiveType::Cylinder, p + Vector3(0, 18.2f, 0), Vector3(1.2f, 0.4f, 1.2f),
                      Glow(Color(1, 0.95f, 0.8f), "Lamp", 1.0f));
    }
  }
}

// Nodes: enemy spawns on two rings, wander nodes across the floor, player starts near the middle.
Move_MapConfig* BuildNodes(const Variant& v, Transform* world) {
  GameObject* go = GameObject::Create("MapConfig", world);
  auto* map = go->AddComponent<Move_MapConfig>();
  const float r = v.radius;
  GameObject* starts = GameObject::Create("Node_Start", go->transform());
  // Even nodes lie on the outer ring and odd ones on the inner, at 9.36 and 6.5 in the normal
  // arena. The outer ring stays inside the traps, whose boxes begin at about 10.2, so no one is
  // placed on the spikes.
  for (int k = 0; k < 19; ++k) {
    const bool outer = k % 2 == 0;
    const float a = 2 * kPi * static_cast<float>(k) / 19.0f;
    const float rr = outer ? r * 0.72f : r * 0.5f;
    GameObject* n = GameObject::Create("Start_" + std::to_string(k), starts->transform());
    n->transform()->SetLocalPosition(Vector3(std::sin(a) * rr, 0, std::cos(a) * rr));
  }
  GameObject* ai = GameObject::Create("Node_AI", go->transform());
  int k = 0;
  // The bound is 0.61 and not 0.6 because the repeated 0.3 steps gather rounding error, which
  // could otherwise drop the last row. Each axis gets five values, from -0.6 to 0.6.
  for (float x = -0.6f; x <= 0.61f; x += 0.3f)
    for (float z = -0.6f; z <= 0.61f; z += 0.3f) {
      // This cuts the four corners off the grid: 0.36 + 0.36 = 0.72 is skipped, while 0.36 + 0.09
      // = 0.45 stays. That leaves 21 nodes, the farthest at about 0.67 of the radius, well inside
      // the traps.
      if (x * x + z * z > 0.5f) continue;
      GameObject* n = GameObject::Create("AI_" + std::to_string(k++), ai->transform());
      n->transform()->SetLocalPosition(Vector3(x * r, 0, z * r));
    }
  GameObject* player = GameObject::Create("Node_Player", go->transform());
  // These distances are fixed, not scaled by the radius, so in each arena the player starts 2.2
  // from the middle, inside the centre line at 3.1.
  const Vector3 ps[] = {{0, 0, -2.2f}, {2.2f, 0, 0}, {-2.2f, 0, 0}, {0, 0, 2.2f}};
  for (int i = 0; i < 4; ++i) {
    GameObject* n = GameObject::Create("Player_" + std::to_string(i), player->transform());
    n->transform()->SetLocalPosition(ps[i]);
  }
  // The map is given the three parents and not the nodes themselves, so a node is added or removed
  // by changing the children of its group.
  map->Node_Start = starts->transform();
  map->Node_AI = ai->transform();
  map->Node_Player = player->transform();
  return map;
}

engine::Prefab BloodBurst() {
  return engine::Prefab("EfxBlood", [] {
    GameObject* go = GameObject::Create("EfxBlood");
    shell::AddBurst(go, {.count = 30, .lifetime = {0.4f, 0.8f}, .speed = {2.5f, 5.5f}, .size = {0.12f, 0.26f},
                         .color = Color(0.85f, 0.03f, 0.06f), .gravity = 1.2f, .shape = engine::ParticleShape::Sphere,
                         .shapeRadius = 0.2f, .maxParticles = 40});
    // The longest particle lives 0.8, so the object goes shortly after the last drop has faded.
    engine::Destroy(go, 1.2);
    return go;
  });
}

engine::Prefab BloodSplash() {
  return engine::Prefab("EfxBloodSplash", [] {
    // Made when the first splash is built and shared by the later ones, so repeated deaths add no
    // new materials.
    static MaterialPtr red = Mat(Color(0.62f, 0.02f, 0.05f), "BloodPool");
    GameObject* go = GameObject::Create("EfxBloodSplash");
    // The pool lies 0.9 below the effect's origin. That is the height of a fighter's capsule
    // centre, so a splash placed there leaves its pool on the floor. Unlike BloodBurst, this
    // builder sets no timed destruction, and the pool stays after the drops are gone.
    engine::AddPart(go->transform(), "Pool", PrimitiveType::Cylinder, Vector3(0, -0.9f, 0), Vector3(1.3f, 0.004f, 1.0f), red);
    shell::AddBurst(go, {.count = 36, .lifetime = {0.5f, 1.0f}, .speed = {2, 5}, .size = {0.15f, 0.3f},
                         .color = Color(0.8f, 0.02f, 0.05f), .gravity = 1, .shape = engine::ParticleShape::Sphere,
                         .shapeRadius = 0.3f, .maxParticles = 48});
    return go;
  });
}

// The weapon mount: an empty beside the right hand, turned by the body, its first child the
// placeholder (or, for a melee player, the hitbox).
GameObject* Mount(Transform* body) {
  GameObject* mount = GameObject::Create("transWeapon", body);
  mount->transform()->SetLocalPosition(Vector3(0.38f, 1.0f, 0.3f));
  return mount;
}

Move_PlayerController* BuildPlayer(const Variant& v, Transform* world) {
  GameObject* root = GameObject::Create("Player", world);
  auto* cc = root->AddComponent<engine::CharacterController>();
  // Half of the 1.8 height, which puts the capsule's bottom at the root's origin; a root placed at
  // height 0 therefore stands on the floor. The enemies use the same capsule.
  cc->SetCenter(Vector3(0, 0.9f, 0));
  cc->SetRadius(0.35f);
  cc->SetHeight(1.8f);
  auto* p = root->AddComponent<Move_PlayerController>();
  p->controller = cc;
  p->range = 6.5f;
  p->speed = 6;
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = true;
  o.yaw = 0;
  // The callback fills in tran_Rotate and anim, and it must have run by the time BuildCharacter
  // returns: the mount below is hung on tran_Rotate straight away, and the lambda refers to locals
  // of this function.
  meta::BuildCharacter(root->transform(), o, [&](meta::Character& c) {
    p->tran_Rotate = c.humanoid->transform();
    p->anim = c.humanoid->animator();
    p->anim->SetController(FighterController());
  });
  GameObject* mount = Mount(p->tran_Rotate.get());
  p->transWeapon = mount;
  if (v.modeId != 0) {
    // The hitbox is created before the carried blade because it has to be the mount's first child;
    // swapping the two would put the visible blade in its place.
    GameObject* hit = GameObject::Create("MeleeHit", mount->transform());
    hit->tag = "DieBox";
    // The -0.38 undoes the mount's offset to the right, so the box is centred on the body. Forward
    // it sits at 0.3 + 1.45 = 1.75 and is 3.2 deep, covering about 0.15 to 3.35 in front of the
    // player; in height it covers 0.1 to 1.7.
    hit->transform()->SetLocalPosition(Vector3(-0.38f, -0.1f, 1.45f));
    auto* box = hit->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(2.6f, 1.6f, 3.2f));
    auto slash = Glow(Color(1.0f, 0.95f, 0.85f, 0.3f), "Swing", 0.7f);
    engine::AddPart(hit->transform(), "Swing", PrimitiveType::Cylinder, Vector3(0, 0, -0.2f), Vector3(5.6f, 0.01f, 5.6f), slash);
    GameObject* sword = engine::AddPartGroup(hit->transform(), "Blade", Vector3(0.3f, 0.2f, -1.2f));
    sword->transform()->SetLocalScale(Vector3(2.2f, 2.2f, 2.2f));
    sword->transform()->SetLocalEulerAngles(Vector3(0, -20, 0));
    BuildWeaponModel(sword->transform(), 8);
    // Off until a strike. The swing disc and the blade are its children, so one switch shows the
    // stroke and arms the trigger together.
    hit->SetActive(false);
    // What the melee player carries between strikes.
    GameObject* held = engine::AddPartGroup(mount->transform(), "Held");
    held->transform()->SetLocalEulerAngles(Vector3(-70, 0, 0));
    held->transform()->SetLocalScale(Vector3(1.3f, 1.3f, 1.3f));
    // The same model id as the blade inside the hitbox, so the weapon carried and the weapon swung
    // look alike; change both together.
    BuildWeaponModel(held->transform(), 8);
  } else {
    GameObject* slot = GameObject::Create("Slot", mount->transform());
    slot->transform()->SetLocalEulerAngles(Vector3(-60, 0, 0));
    slot->transform()->SetLocalScale(Vector3(1.6f, 1.6f, 1.6f));
    // This slot only marks how a weapon is turned and scaled in the hand. It stays inactive and
    // has no model of its own.
    slot->SetActive(false);
  }
  // The reach ring on the sand.
  auto ringMat = Glow(Color(1, 1, 1, 0.75f), "Reach", 0.5f);
  // In the throwing game the ring is drawn at the player's real range, so a change to range above
  // moves the ring with it. The melee ring starts from its own base radius.
  GameObject* ring = Ring(root->transform(), "Cycle", v.modeId != 0 ? kRingRadius : p->range, ringMat, 36);
  p->Cycle = ring->transform();
  GameObject* front = GameObject::Create("txt_front", root->transform());
  front->transform()->SetLocalPosition(Vector3(0, 1.0f, 0.3f));
  p->txt_front = front->transform();
  GameObject* run = GameObject::Create("Run", root->transform());
  p->Run = Sound(run, "run_steps_noise", true, true);
  // The footsteps loop is set to play by itself, so the source is disabled here; otherwise steps
  // would be heard while the player is still standing.
  p->Run->SetEnabled(false);
  GameObject* die = GameObject::Create("Die", root->transform());
  p->Die = Sound(die, "player_die_hit");
  return p;
}

engine::Prefab EnemyTemplate(const Variant& v) {
  // Copied out so that the lambda captures a plain int. The prefab outlives this build, and a
  // reference to v would dangle by the time an enemy is made.
  const int modeId = v.modeId;
  return engine::Prefab("Enemy", [modeId] {
    GameObject* root = GameObject::Create("Enemy");
    // Inactive while its parts are put together, and returned that way: whoever spawns an enemy
    // has to switch it on after setting it up.
    root->SetActive(false);
    auto* cc = root->AddComponent<engine::CharacterController>();
    cc->SetCenter(Vector3(0, 0.9f, 0));
    cc->SetRadius(0.35f);
    cc->SetHeight(1.8f);
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = modeId != 0 ? 3.2f : 3.6f;
    agent->radius = 0.4f;
    agent->angularSpeed = 540;
    agent->acceleration = 20;
    auto* e = root->AddComponent<Move_EnemyController>();
    e->thisAgent = agent;
    e->controller = cc;
    // The rivals' uniform: red tracksuits with numbers.
    engine::HumanoidLook look;
    look.name = "Model";
    look.cloth = Color(0.86f, 0.2f, 0.25f);
    look.trim = Color(0.98f, 0.95f, 0.9f);
    look.shoes = Color(0.15f, 0.15f, 0.18f);
    // These draws happen inside the builder, so each enemy gets its own hair style and one of two
    // hair colours with even chances. The upper bound is exclusive, which keeps the style below
    // kHairStyles.
    look.hairStyle = engine::Random::RangeExclusive(0, engine::Humanoid::kHairStyles);
    look.hair = engine::Random::value() < 0.5f ? Color(0.15f, 0.1f, 0.08f) : Color(0.5f, 0.3f, 0.12f);
    look.bodyStyle = 0;
    look.ragdoll = false;
    engine::Humanoid* h = engine::Humanoid::Build(root->transform(), look);
    h->animator()->SetController(FighterController());
    e->tran_Rotate = h->transform();
    e->anim = h->animator();
    GameObject* mount = Mount(h->transform());
    GameObject* slot = GameObject::Create("Slot", mount->transform());
    // The slot is the mount's first child, as on the player, and sets how the weapon is held:
    // tilted 20 degrees in melee and 60 otherwise.
    slot->transform()->SetLocalEulerAngles(Vector3(modeId != 0 ? -20.0f : -60.0f, 0, 0));
    slot->transform()->SetLocalScale(Vector3(1.4f, 1.4f, 1.4f));
    e->transWeapon = mount;
    static MaterialPtr marker = Glow(Color(1.0f, 0.25f, 0.2f), "Marker", 0.6f);
    GameObject* img = engine::AddPartGroup(root->transform(), "TargetImg", Vector3(0, 2.35f, 0));
    // The negative height turns the cone over, so the marker points down at the enemy's head.
    engine::AddPart(img->transform(), "Arrow", PrimitiveType::Cone, Vector3(0, 0, 0), Vector3(0.3f, -0.32f, 0.3f), marker);
    e->TargetImg = img;
    GameObject* back = GameObject::Create("txt_back", root->transform());
    back->transform()->SetLocalPosition(Vector3(0, 1.0f, -0.3f));
    e->txt_back = back->transform();
    e->Die = Sound(root, "enemy_die_hit");
    return root;
  });
}

// Three temperaments, returned from the mildest to the fiercest. The range grows from 6 through 8
// to 10 and both approach rates rise with it, while the waits shrink: the aggressive profile
// delays an attack by 0.3 at most, the cautious one by at least 0.6. The entries are shared and
// const, so enemies can hold the same profile without changing it for one another.
std::vector<std::shared_ptr<const Move_AI_Config>> Profiles() {
  Move_AI_Config cautious;
  cautious.Ranger = 6;
  cautious.rate_MoveToEnemy = 25;
  cautious.rate_MoveToPlayer = 30;
  cautious.time_MoveToEnemy_Min = 0.8f;
  cautious.time_MoveToEnemy_Max = 1.6f;
  cautious.time_DelayAttack_Min = 0.6f;
  cautious.time_DelayAttack_Max = 1.2f;
  cautious.time_MoveEnemy_Idle_Min = 0.8f;
  cautious.time_MoveEnemy_Idle_Max = 1.5f;
  // Only the range and the two rates are set here; the times stay at the defaults of
  // Move_AI_Config, so a change to those defaults moves this profile and not the others' explicit
  // times.
  Move_AI_Config balanced;
  balanced.Ranger = 8;
  balanced.rate_MoveToEnemy = 45;
  balanced.rate_MoveToPlayer = 55;
  Move_AI_Config aggressive;
  aggressive.Ranger = 10;
  aggressive.rate_MoveToEnemy = 70;
  aggressive.rate_MoveToPlayer = 85;
  aggressive.time_MoveToEnemy_Min = 1.2f;
  aggressive.time_MoveToEnemy_Max = 2.4f;
  aggressive.time_DelayAttack_Min = 0.1f;
  aggressive.time_DelayAttack_Max = 0.3f;
  aggressive.time_MoveEnemy_Idle_Min = 0.3f;
  aggressive.time_MoveEnemy_Idle_Max = 0.6f;
  return {std::make_shared<const Move_AI_Config>(cautious), std::make_shared<const Move_AI_Config>(balanced),
          std::make_shared<const Move_AI_Config>(aggressive)};
}

// The clips are filled in after the component is added. That order is harmless, since Awake reads
// none of them and only sets up Instance and the music source.
Move_SoundController* BuildSounds(Transform* world) {
  GameObject* go = GameObject::Create("SoundController", world);
  auto* sc = go->AddComponent<Move_SoundController>();
  sc->btnClick = Clip("button_click");
  sc->attack = Clip("weapon_throw_whoosh");
  sc->attack_slash = Clip("sword_slash");
  sc->victory = Clip("victory_fanfare");
  sc->timeDown = Clip("countdown_last_ten_tick");
  sc->eDie = Clip("enemy_die_hit");
  sc->pDie = Clip("player_die_hit");
  sc->loseBg = Clip("lose_sting");
  sc->jump = Clip("jump_boing");
  sc->fall = Clip("fall_whistle");
  return sc;
}

// The fight's interface: the clock at the top and the tap-to-start overlay.
void BuildFightUi(const Variant& v, shell::MiniGameScene& s, Move_GameManager* gm) {
  GameObject* canvas = shell::MakeLayer("Canvas_Fight", s.ui);
  gm->Canvas = canvas;
  auto* timer = shell::MakePanel("Time", canvas->transform(), Vector2(0, -150), Vector2(360, 130),
                                 Color(0.12f, 0.12f, 0.18f, 0.85f), "ui_pill", Vector2(0.5f, 1));
  gm->txtTime = shell::MakeLabel("txtTime", timer->transform(), Move_GameManager::GetTime(v.maxTime), 80,
                                 shell::palette::white, Vector2(0, 2), Vector2(340, 120));
  // In the final the clock is hidden, not left out, so txtTime still points at a real label and
  // the manager can write to it without a special case.
  if (v.isFinalGame) shell::PanelObject(timer)->SetActive(false);

  GameObject* tut = shell::MakeLayer("TutObj", s.ui);
  auto* group = tut->AddComponent<engine::ui::CanvasGroup>();
  auto* hit = tut->AddComponent<engine::ui::Image>();
  hit->color = Color(0, 0, 0, 0.25f);
  // The button sits on the overlay itself and not on the hint, so a tap beside the words starts
  // the fight too.
  auto* button = tut->AddComponent<engine::ui::Button>();
  // The listener keeps a Ref and tests it, so a tap that comes after the manager has been
  // destroyed does nothing. The weapon cards do the same with their screen.
  engine::Ref<Move_GameManager> ref(gm);
  button->onClick.AddListener([ref] {
    if (ref) ref->StartGame();
  });
  auto* pill = shell::MakePanel("Hint", tut->transform(), Vector2(0, 420), Vector2(760, 150), shell::palette::white,
                                "ui_pill", Vector2(0.5f, 0));
  shell::MakeLabel("Text", pill->transform(), "TAP TO START", 76, shell::palette::ink, Vector2(0, 2), Vector2(740, 140));
  auto* sub = shell::MakePanel("Sub", tut->transform(), Vector2(0, 270), Vector2(820, 100),
                               Color(0.12f, 0.12f, 0.18f, 0.8f), "ui_pill", Vector2(0.5f, 0));
  shell::MakeLabel("Text", sub->transform(), "HOLD TO RUN, LIFT TO ATTACK", 44, shell::palette::white, Vector2(0, 2),
                   Vector2(800, 90));
  auto* finger = shell::MakePanel("Finger", tut->transform(), Vector2(260, 600), Vector2(120, 120), shell::palette::yellow,
                                  "ui_circle", Vector2(0.5f, 0));
  // The finger shrinks to 80% in 0.45 and grows back in the same time, so one full beat takes 0.9.
  // It repeats without end while the overlay is shown.
  auto* pulse = shell::PanelObject(finger)->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(0.8f, 0.8f, 1);
  pulse->duration = 0.45f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  gm->TutObj = group;
}

// The weapon screen: three glossy cards, the first free, the other two behind a video.
Move_SelectWeapon_2* BuildWeaponScreen(shell::MiniGameScene& s) {
  GameObject* screen = shell::MakeLayer("SelectWeapon", s.ui);
  auto* sw = screen->AddComponent<Move_SelectWeapon_2>();
  engine::Ref<Move_SelectWeapon_2> ref(sw);
  auto* title = shell::MakePanel("Title", screen->transform(), Vector2(0, 840), Vector2(860, 140),
                                 Color(0.12f, 0.12f, 0.2f, 0.85f), "ui_pill", Vector2(0.5f, 0));
  shell::MakeLabel("Text", title->transform(), "CHOOSE YOUR WEAPON", 64, shell::palette::white, Vector2(0, 2),
                   Vector2(840, 130));
  const Color faces[] = {Color(0.2f, 0.55f, 0.95f), Color(0.6f, 0.3f, 0.9f), Color(0.98f, 0.62f, 0.1f)};
  const char* tiers[] = {"COMMON", "RARE", "EPIC"};
  for (int k = 0; k < 3; ++k) {
    // The cards stand at -330, 0 and 330. At 300 wide they leave gaps of 30, which the 330 wide
    // selection marks just fill.
    const float x = -330.0f + 330.0f * static_cast<float>(k);
    GameObject* card = shell::MakeRect("Card_" + std::to_string(k), screen->transform(), Vector2(x, 500),
                                       Vector2(300, 420), Vector2(0.5f, 0));
    // The mark is 30 larger than the card each way and is made before it, so it lies behind and
    // shows as a yellow rim of 15. It starts hidden, and its place in selectedObj must equal the
    // card's number.
    auto* mark = shell::MakePanel("Selected", card->transform(), Vector2(0, 0), Vector2(330, 450), shell::palette::yellow,
                                  "ui_panel");
    shell::PanelObject(mark)->SetActive(false);
    sw->selectedObj.push_back(shell::PanelObject(mark));
    // The card and the button under it do different things: a tap on the card tries the weapon on
    // through OnSelectWeaon, while the button calls OnPlayGame, which also starts the fight.
    auto* pick = shell::MakeButton("Btn_Card", card->transform(), "", Vector2(0, 0), Vector2(300, 420), faces[k], [ref, k] {
      if (ref) ref->OnSelectWeaon(k);
    });
    Transform* face = pick->transform();
    // The gloss: a pale band over the card's upper half.
    auto* gloss = shell::MakePanel("Gloss", face, Vector2(0, 110), Vector2(270, 170), Color(1, 1, 1, 0.22f), "ui_button");
    // The gloss, like the icon and the badge, lies over the card's button, so it must not catch
    // taps; otherwise pressing the middle of the card would do nothing.
    gloss->raycastTarget = false;
    shell::MakeLabel("Tier", face, tiers[k], 34, shell::palette::white, Vector2(0, 175), Vector2(280, 50));
    GameObject* iconGo = shell::MakeRect("Icon", face, Vector2(0, 10), Vector2(230, 230));
    auto* icon = iconGo->AddComponent<engine::ui::Image>();
    icon->raycastTarget = false;
    // Setup pairs pictures and ids by position, so the icons have to be added in card order.
    sw->weaponImg.push_back(icon);
    if (k > 0) {
      auto* badge = shell::MakePanel("VideoBadge", face, Vector2(110, 185), Vector2(110, 70), shell::palette::orange,
                                     "ui_badge_ads");
      badge->raycastTarget = false;
      shell::MakeLabel("Text", badge->transform(), "AD", 40, shell::palette::white, Vector2(0, 2), Vector2(100, 60));
    }
    auto take = [ref, k] {
      if (ref) ref->OnPlayGame(k);
    };
    if (k == 0) {
      shell::MakeButton("Btn_Free", card->transform(), "FREE", Vector2(0, -280), Vector2(280, 120), shell::palette::green,
                        take, 56);
    } else {
      // The two buttons share one place and one action, and only one shows at a time. The video
      // button is up first; SelectWeaponDone swaps it for the plain one once the card is open.
      auto* ads = shell::MakeButton("Btn_Ads", card->transform(), "AD  TAKE", Vector2(0, -280), Vector2(280, 120),
                                    shell::palette::orange, take, 50);
      auto* plain = shell::MakeButton("Btn_Take", card->transform(), "TAKE", Vector2(0, -280), Vector2(280, 120),
                                      shell::palette::green, take, 56);
      plain->gameObject()->SetActive(false);
      (k == 1 ? sw->AdsButton1 : sw->AdsButton2) = ads->gameObject();
      (k == 1 ? sw->NormalButton1 : sw->NormalButton2) = plain->gameObject();
    }
  }
  shell::SlideIn(s.form, screen, Vector2(0, -1400));
  return sw;
}

Move_CameraFollow* BuildCamera(const Variant& v, Move_PlayerController* player) {
  // The rig does the following and the camera is its child, so the poses below are offsets from
  // the rig and not places in the world.
  GameObject* rig = GameObject::Create("CameraRig");
  auto* follow = rig->AddComponent<ArenaCameraRig>();
  follow->target = player->transform();
  const Color sky = v.dark ? Color(0.03f, 0.03f, 0.06f) : Color(0.55f, 0.8f, 0.98f);
  engine::Camera* cam = shell::MakeCamera(Vector3(0, 12, -10), Vector3(0, 0, 0), sky, 55);
  cam->farClipPlane = 200;
  // With false the camera keeps its local values instead of its place in the world. The first pose
  // is then written in local terms further down, replacing the position it was made with.
  cam->transform()->SetParent(rig->transform(), false);
  auto* poses = cam->gameObject()->AddComponent<Move_CameraFollow>();
  // The final's arena is larger, so the two wide poses move back along the same line: Pos1 goes
  // from (0, 11, -8.5) to about (0, 12.65, -9.78). The close pose below is left alone, as it
  // frames the player and not the arena.
  const float far = v.isFinalGame ? 1.15f : 1.0f;
  poses->Pos1 = Vector3(0, 11, -8.5f) * far;
  poses->Rot1 = Vector3(52, 0, 0);
  poses->Pos2 = Vector3(0, 16, -10.5f) * far;
  poses->Rot2 = Vector3(57, 0, 0);
  // Close above the player, who stands in the upper half, clear of the weapon cards.
  poses->Pos3 = Vector3(0, 6, -5);
  poses->Rot3 = Vector3(55, 0, 0);
  poses->time = 1;
  // The camera starts in the first pose outright, so the opening frame is right even before
  // Move_CameraFollow has moved anything.
  cam->transform()->SetLocalPosition(poses->Pos1);
  cam->transform()->SetLocalEulerAngles(poses->Rot1);
  return poses;
}

// Three pedestals before the player's spot with a weapon on each (the third behind a video),
// a go button, and the tap input that presses them.
void BuildPicker(Transform* world, Move_GameManager* gm) {
  GameObject* input = GameObject::Create("InputManager", world);
  auto* manager = input->AddComponent<InputManager>();
  auto* handler = input->AddComponent<HandleInput>();
  handler->manager = manager;
  GameObject* go = GameObject::Create("Move_SelectWeapon", world);
  auto* picker = go->AddComponent<Move_SelectWeapon>();
  auto stone = Mat(Color(0.45f, 0.5f, 0.62f), "Pedestal", "stripes", Vector2(1, 3), 0.1f);
  auto top = Mat(Color(0.98f, 0.86f, 0.35f), "PedestalTop");
  auto badge = Glow(Color(1.0f, 0.55f, 0.1f), "VideoBadge", 0.5f);
  auto play = Glow(Color(1, 1, 1), "BadgePlay", 0.9f);
  for (int k = 0; k < 3; ++k) {
    GameObject* slot = GameObject::Create("Slot_" + std::to_string(k), go->transform());
    // The pedestals stand at x -1.5, 0 and 1.5 in one row. The slot's scale of 0.7 applies to all
    // that hangs under it, so a weapon in the holder ends at 0.7 * 1.2 = 0.84 of its size.
    slot->transform()->SetPosition(Vector3(-1.5f + 1.5f * static_cast<float>(k), 0, -1.5f));
    slot->transform()->SetLocalScale(Vector3(0.7f, 0.7f, 0.7f));
    auto* spin = slot->AddComponent<engine::TweenRotation>();
    spin->from = Vector3(0, 0, 0);
    // A full turn ends where it began, so the endless loop shows no jump. The spin is on the slot,
    // which means the stand, the badge and the weapon turn together.
    spin->to = Vector3(0, 360, 0);
    spin->duration = 5;
    spin->loops = -1;
    spin->playOnEnable = true;
    // The picker lays its weapons in at (180, 0, 270): the holder turns them flat again.
    GameObject* holder = engine::AddPartGroup(slot->transform(), "Holder", Vector3(0, 1.05f, 0));
    // A rotation followed by its inverse cancels out, so whatever the picker lays in at that angle
    // ends up in the slot's own orientation. If the picker's angles change, these must change with
    // them.
    holder->transform()->SetLocalRotation(engine::Quaternion::Inverse(engine::Quaternion::Euler(180, 0, 270)));
    holder->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    if (k == 2) {
      GameObject* ad = engine::AddPartGroup(slot->transform(), "VideoBadge", Vector3(0, 1.9f, 0));
      engine::AddPart(ad->transform(), "Badge", PrimitiveType::Cube, Vector3(0, 0, 0), Vector3(0.7f, 0.45f, 0.7f), badge);
      engine::AddPart(ad->transform(), "Play", PrimitiveType::Cone, Vector3(0, 0.3f, 0), Vector3(0.25f, 0.15f, 0.25f), play);
    }
    engine::AddPart(slot->transform(), "Stand", PrimitiveType::Cylinder, Vector3(0, 0.4f, 0), Vector3(1.1f, 0.4f, 1.1f),
                    stone);
    engine::AddPart(slot->transform(), "Top", PrimitiveType::Cylinder, Vector3(0, 0.82f, 0), Vector3(1.25f, 0.04f, 1.25f), top);
    // The order of the slots is the order of the ids given to Setup, so the third pedestal has to
    // be the one with the video badge.
    picker->listSlot.push_back(slot->transform());
  }
  // The go button: a big round plate to tap.
  GameObject* btn = GameObject::Create("Move_BtnGo", world);
  btn->tag = "Element";
  // Tag and layer are both set so that the tap input can find the plate; the trigger box is what a
  // tap hits, since the plate and the arrow are there to be seen.
  btn->layer = HandleInput::ElementLayer();
  btn->transform()->SetPosition(Vector3(0, 0.15f, 2.6f));
  auto* box = btn->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(1.6f, 0.6f, 1.0f));
  btn->AddComponent<Move_BtnGo>();
  engine::AddPart(btn->transform(), "Plate", PrimitiveType::Cube, Vector3(0, 0, 0), Vector3(1.6f, 0.3f, 1.0f),
                  Glow(Color(0.2f, 0.75f, 0.35f), "GoPlate", 0.4f));
  engine::AddPart(btn->transform(), "Arrow", PrimitiveType::Cone, Vector3(0, 0.2f, 0), Vector3(0.6f, 0.3f, 0.6f),
                  Glow(Color(1, 1, 1), "GoArrow", 0.8f), Vector3(0, 0, 0));
  auto* stage = go->AddComponent<PickerStage>();
  stage->picker = picker;
  // These replace the defaults 0, 4 and 8. The picker is not filled here: PickerStage does that in
  // Start, when all three slots are already in the list.
  stage->ids[0] = 0;
  stage->ids[1] = 5;
  stage->ids[2] = 12;
  (void)gm;
}

void BuildArenaScene(const Variant& v) {
  HandleInput::ElementLayer();
  shell::MiniGameScene s = shell::BeginMiniGameScene(v.game, {.isNoChangeLoading = v.direct});
  engine::World* w = engine::World::current();
  // The scope lasts until this function returns, so everything created below belongs to one batch.
  engine::BatchScope batch(w);
  GameObject* world = GameObject::Create("Arena");
  if (v.dark) {
    // A dim cold light from above; the spotlights do the rest.
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles(Vector3(70, -20, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.55f;
    light->color = Color(0.75f, 0.75f, 1.0f);
    engine::RenderSettings::SetAmbientLight(Color(0.2f, 0.18f, 0.28f));
  } else {
    shell::MakeSun();
  }
  BuildArena(v, world->transform());
  BuildSounds(world->transform());
  BuildNodes(v, world->transform());
  GameObject* touch = GameObject::Create("TouchRotate", world->transform());
  touch->AddComponent<Move_TouchRotateSingle>();

  GameObject* gmObject = GameObject::Create("Move_GameManager", world->transform());
  auto* gm = gmObject->AddComponent<Move_GameManager>();
  // The settings are copied into the manager one by one, since the Variant is gone once the build
  // is over.
  gm->modeId = v.modeId;
  gm->isFinalGame = v.isFinalGame;
  gm->maxTime = v.maxTime;
  gm->EnemyObj = EnemyTemplate(v);
  gm->EfxBlood = BloodBurst();
  gm->EfxBloodSplash = BloodSplash();
  gm->AILevel = Profiles();
  // The three lists are read with the same id: the weapon screen takes the picture from weaponIcon
  // and the models from Weapon and WeaponThrow. They must stay equal in length and order, so one
  // turn of the loop adds to all of them.
  for (int id = 0; id < kWeaponCount; ++id) {
    gm->Weapon.push_back(HeldWeapon(id));
    gm->WeaponThrow.push_back(ThrownWeapon(id));
    gm->weaponIcon.push_back(WeaponIcon(id));
  }
  GameObject* pick = GameObject::Create("posStart", world->transform());
  pick->transform()->SetLocalPosition(Vector3(0, 0, 0));
  gm->posStart = pick->transform();

  // Built before the camera, whose rig takes the player's transform as its target.
  Move_PlayerController* player = BuildPlayer(v, world->transform());
  BuildFightUi(v, s, gm);
  // A scene has one way to choose or the other. With the pedestals no weapon screen is made and
  // selectWeaponObj2 stays unset, so code that uses it has to test it.
  if (v.picker) BuildPicker(world->transform(), gm);
  else gm->selectWeaponObj2 = BuildWeaponScreen(s);
  BuildCamera(v, player);
}

}  // namespace

void BuildNormalScene() { BuildArenaScene(Variant{}); }

// Same size and clock as the normal arena; the melee mode and the dark look are what change.
void BuildDarkScene() {
  Variant v;
  v.game = MiniGame::Skorvane_dark_ios;
  v.modeId = 1;
  v.dark = true;
  BuildArenaScene(v);
}

// Three units wider than the others and still played with thrown weapons, since modeId stays 0.
void BuildFinalScene() {
  Variant v;
  v.game = MiniGame::Skorvane_End_ios;
  v.isFinalGame = true;
  v.radius = 16;
  BuildArenaScene(v);
}

// The normal arena opened directly: direct is passed on as isNoChangeLoading when the scene
// begins.
void BuildTestScene() {
  Variant v;
  v.direct = true;
  BuildArenaScene(v);
}

// Also opened directly, with the pedestals in place of the weapon cards.
void BuildPickerScene() {
  Variant v;
  v.direct = true;
  v.picker = true;
  BuildArenaScene(v);
}

}  // namespace arena
