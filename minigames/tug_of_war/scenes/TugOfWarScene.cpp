/*
 * Builds the whole tug of war scene in code: two platforms with a gap between them, both teams
 * under one moving match root, a guillotine, the ropes for the endings, the interface, roaming
 * monsters and the camera. BuildScene calls the builders in turn and passes their results along,
 * so the order matters: the teams and their looks come before the hanging ropes that copy them.
 * The builders create objects, add components and fill the fields that the play code reads. The
 * ending ropes, the blood and the colliders for dead bodies are built switched off.
 */
#include "minigames/tug_of_war/scenes/TugOfWarScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/root/GameEnums.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanClips.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/PropertyClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "minigames/glass_bridge/scenes/GrumboModel.h"
#include "minigames/tug_of_war/AbyssChecker.h"
#include "minigames/tug_of_war/G8_CameraMovement.h"
#include "minigames/tug_of_war/G8_CharacterFall.h"
#include "minigames/tug_of_war/G8_DestroyEffect.h"
#include "minigames/tug_of_war/G8_DieCheck.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_Guillotine.h"
#include "minigames/tug_of_war/G8_HairManager.h"
#include "minigames/tug_of_war/G8_InputController.h"
#include "minigames/tug_of_war/G8_InputController_GP2.h"
#include "minigames/tug_of_war/G8_MatchManager.h"
#include "minigames/tug_of_war/G8_PlayerController.h"
#include "minigames/tug_of_war/OutlineEffect.h"
#include "minigames/tug_of_war/RopeSpan.h"
#include "minigames/tug_of_war/ZoneBand.h"

namespace tug_of_war {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// The world: the rope runs along z at x = kLineX; the gap lies between z 15 and 20 under the
// rope's start (the match root at z 17.5); the platforms' tops are at kDeckY.
constexpr float kLineX = 3;
constexpr float kDeckY = 8;
constexpr float kFloorY = -15;
constexpr float kMyEdgeZ = 15;
constexpr float kEnemyEdgeZ = 20;
// Halfway between the two edges, so each team starts with its front puller 1 unit from the gap.
constexpr float kStartZ = 17.5f;
constexpr float kRopeY = kDeckY + 1.0f;
// At 9.6, a little above the pulling rope at 9. The pull ropes end here and the blade is placed
// from it, so a change here moves all of them together.
constexpr float kHangTopY = kRopeY + 0.6f;
// The hanging rope's length and its figures follow from this. The hair tables in BuildMatch need a
// value for each puller, as an entry left out would silently become 0.
constexpr int kTeamSize = 10;
constexpr int kUserIndex = 1;  // the user's own puller, second from the front

const Color kMyShirt(0.16f, 0.66f, 0.52f);
const Color kEnemyShirt(0.93f, 0.27f, 0.40f);

using shell::Solid;

MaterialPtr Mat(Color c, const char* name, const char* pattern = "", Vector2 scale = Vector2(1, 1)) {
  return shell::Mat(c, name, pattern, scale, 0.12f);
}

// The clips keep their order in listDataSound and are asked for by index: a puller's Falling asks
// for 0 or 1, so its list needs two clips. An empty list leaves the source without a clip.
SoundObject* AddSound(GameObject* go, std::initializer_list<const char*> clips) {
  auto* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* sound = go->AddComponent<SoundObject>();
  for (const char* clip : clips) {
    Data_Sound d;
    d.clip = engine::AudioClip::Load(clip);
    sound->listDataSound.push_back(d);
  }
  if (!sound->listDataSound.empty()) source->clip = sound->listDataSound.front().clip;
  return sound;
}

// The pullers' and the figures' flags, earlier ones winning when several are on.
std::shared_ptr<const engine::AnimatorController> RopeController(bool hanging) {
  auto make = [](bool hang) {
    auto c = std::make_shared<engine::AnimatorController>();
    // The order is the priority. The first names are the strings that G8_PlayerController::Awake
    // stores, so a rename has to be made in both places.
    const std::pair<const char*, const char*> states[] = {{"Die", "dead"},   {"Fall", "fall"}, {"Dance", "dance"},
                                                          {"Win", "win"},    {"Slip", "slip"}, {"Step", "push"},
                                                          {"Start", "pull"}};
    for (const auto& s : states) c->AddBool(s.first);
    auto& l = c->AddLayer("Base Layer");
    // Hanging figures dangle from the rope until they let go.
    l.AddState(hang ? "Hang" : "Idle", engine::HumanClips::Get(hang ? "fall" : "idle_ingame"));
    for (const auto& s : states) l.AddState(s.first, engine::HumanClips::Get(s.second));
    for (std::size_t i = 0; i < std::size(states); ++i) {
      auto& t = l.AddAnyStateTransition(states[i].first).If(states[i].first).Duration(0.15f);
      // A state needs its own flag on and all earlier ones off: Win, at index 3, waits until Die,
      // Fall and Dance are off. At most one of these transitions can match at a time, however many
      // flags are on.
      for (std::size_t j = 0; j < i; ++j) t.IfNot(states[j].first);
    }
    return std::shared_ptr<const engine::AnimatorController>(c);
  };
  // Built on first use and shared by all characters of the same kind; the pointer to const keeps
  // one of them from changing it for the rest.
  static const auto puller = make(false);
  static const auto figure = make(true);
  return hanging ? figure : puller;
}

GameObject* Blood(Transform* parent) {
  GameObject* blood = GameObject::Create("EffectBlood", parent);
  blood->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
  // Turns the emitter's z axis up, so the splash rises. The pool is a child and is turned back by
  // 90 to lie flat; its z of -0.28 points down and leaves it 0.02 above the parent's origin.
  blood->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
  auto* fx = blood->AddComponent<engine::ParticleSystem>();
  fx->loop = false;
  fx->duration = 0.3f;
  fx->rateOverTime = 0;
  // With no loop and no steady rate, this one burst is the whole splash; its 24 particles fit
  // under maxParticles.
  fx->bursts = {{0, 24}};
  fx->startLifetime = engine::ParticleRange(0.5f, 0.9f);
  fx->startSpeed = engine::ParticleRange(2.5f, 5.0f);
  fx->startSize = engine::ParticleRange(0.1f, 0.22f);
  fx->startColor = Color(0.80f, 0.02f, 0.05f);
  fx->gravityModifier = 1;
  fx->shapeAngle = 50;
  fx->maxParticles = 32;
  // A pool on the floor stays after the splash.
  engine::AddPart(blood->transform(), "Pool", PrimitiveType::Cylinder, Vector3(0, 0, -0.28f),
                  Vector3(1.5f, 0.02f, 1.5f), Mat(Color(0.55f, 0.02f, 0.04f), "BloodPool"), Vector3(90, 0, 0));
  blood->SetActive(false);
  return blood;
}

// A flat box that keeps a dead body lying on the floor once its capsule is off.
GameObject* DieCollider(Transform* parent) {
  GameObject* die = GameObject::Create("DieCol", parent);
  auto* box = die->AddComponent<engine::BoxCollider>();
  // The box spans y 0 to 0.3, so its underside is level with the body's feet at the parent's
  // origin.
  box->SetCenter(Vector3(0, 0.15f, 0));
  box->SetSize(Vector3(0.7f, 0.3f, 1.6f));
  die->SetActive(false);
  return die;
}

// Plain pointers into the scene's objects; nothing here owns or frees them.
struct Dressed {
  engine::Humanoid* humanoid = nullptr;
  PlayerSkinManager* skin = nullptr;
};

// A dressed model whose hair slot keeps a bare scalp as child 0, so that the styles are
// children 1 and on, named "Hair_<id>".
Dressed BuildModel(Transform* parent, int hair, int body, bool isUser, bool outline, bool hanging) {
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = isUser;
  o.idSkin_Hair = hair;
  o.idSkin_Body = body;
  o.isAddOutline = outline;
  o.yaw = 0;
  Dressed d;
  // The last callback puts the scalp into the hair slot. G8_PlayerController::Start begins its
  // search at child 1 and would pass over the first style if the scalp were not there.
  meta::Character c = meta::BuildCharacter(
      parent, o, [&](meta::Character& ch) { d.skin = ch.skin; },
      [](engine::Humanoid* h) { GameObject::Create("Scalp", h->hairSlot()); });
  d.humanoid = c.humanoid;
  d.skin = c.skin;
  c.humanoid->animator()->SetController(RopeController(hanging));
  return d;
}

// dressedHere becomes isPlayer, which makes the controller pick its own hair and switch the model
// on in Awake. It is true for the pullers of both teams, not just for the user's; the hanging
// figures pass false and leave their hair to the hair manager.
G8_PlayerController* AddController(GameObject* go, const Dressed& d, bool mine, bool enemy, bool dressedHere) {
  auto* pc = go->AddComponent<G8_PlayerController>();
  pc->isMyTeam = mine;
  pc->isEnemyTeam = enemy;
  pc->isPlayer = dressedHere;
  pc->hairContainer = d.humanoid->hairSlot();
  pc->playerSkinManager = d.skin;
  pc->anim = d.humanoid->animator();
  return pc;
}

// A puller: a body with gravity on the platform, feet probing the deck, a dressed model on a
// child that its controller switches on.
G8_PlayerController* BuildPuller(Transform* team, int index, bool mine, Vector3 local, int hair, int body) {
  GameObject* root = GameObject::Create((mine ? "Team_" : "Enemy_") + std::to_string(index), team);
  root->transform()->SetLocalPosition(local);
  // The rivals are turned by 180 degrees, so the two teams face each other across the gap.
  root->transform()->SetLocalEulerAngles(Vector3(0, mine ? 0.0f : 180.0f, 0));
  auto* body3 = root->AddComponent<engine::Rigidbody>();
  body3->SetMass(1);
  // Without this the upright capsule would tip over when it is pushed or dragged.
  body3->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  // Centre 0.9 and height 1.8 put the capsule's foot at the root's origin, so a puller placed at
  // kDeckY stands on the deck. GroundCheck is left at that same origin, level with the soles.
  capsule->SetCenter(Vector3(0, 0.9f, 0));
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  GameObject* feet = GameObject::Create("GroundCheck", root->transform());
  auto* die = root->AddComponent<G8_DieCheck>();
  die->groundCheck = feet->transform();
  // In this scene the two decks are given this layer and the pit floor is not, so the probe does
  // not take the floor for ground to stand on.
  die->groundMask = 1 << PlatformLayer();
  die->col = capsule;
  die->dieCol = DieCollider(root->transform());
  die->effectBlood = Blood(root->transform());

  // mine is tested too, since the rivals' indices also run through kUserIndex.
  const bool isUser = mine && index == kUserIndex;
  // Only the user's own puller is outlined: a rim on every close puller costs the software
  // renderer a frame in six.
  Dressed d = BuildModel(root->transform(), hair, body, isUser, isUser, false);
  // Stays off until the controller's Awake has picked the hair and switches it on.
  d.humanoid->gameObject()->SetActive(false);
  auto* pc = AddController(root, d, mine, !mine, true);
  // Lets Falling count this puller once for its team and scream. The controllers of the hanging
  // figures keep the default false, so a fall of theirs adds nothing to the score.
  pc->canScream = true;
  pc->soundController = AddSound(root, {"scream_fall_high", "scream_fall_low"});
  return pc;
}

Transform* Anchor(Transform* parent, const char* name, Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go->transform();
}

// The losers' rope: hanging into the gap under the blade with the team's figures clinging on
// one below the other, swaying; it drops when the blade is down.
Transform* BuildHangingRope(const char* name, bool mine, const std::vector<G8_PlayerController*>& pullers,
                            const std::vector<std::pair<int, int>>& looks) {
  GameObject* rope = GameObject::Create(name);
  // The root sits at the rope's top and everything hangs at negative y, so turning the root swings
  // the rope like a pendulum.
  rope->transform()->SetPosition(Vector3(kLineX, kHangTopY, kStartZ));
  auto* body = rope->AddComponent<engine::Rigidbody>();
  // Having no gravity is what holds the rope up; DropHangingRope turns it on when the blade is
  // down.
  body->SetUseGravity(false);
  body->SetMass(2);
  auto* box = rope->AddComponent<engine::BoxCollider>();
  // Two units for each figure and one to spare: 21 for ten. From a top at 9.6 the rope ends at
  // -11.4, which is 3.6 above the pit floor.
  const float length = 2.0f * kTeamSize + 1;
  box->SetCenter(Vector3(0, -length / 2, 0));
  box->SetSize(Vector3(0.12f, length, 0.12f));
  auto ropeMat = Mat(Color(0.78f, 0.62f, 0.38f), "HangRope", "stripes", Vector2(1, 24));
  // A cylinder is 2 units tall at scale 1, so the y scale is half the length, while the box above
  // takes the full length.
  engine::AddPart(rope->transform(), "Line", PrimitiveType::Cylinder, Vector3(0, -length / 2, 0),
                  Vector3(0.12f, length / 2, 0.12f), ropeMat);
  auto* sway = rope->AddComponent<engine::Animator>();
  {
    // The lambda runs on the first call only, so both ropes share one sway controller.
    static const auto controller = [] {
      auto clip = std::make_shared<engine::PropertyClip>("Sway", 2.4f, true);
      engine::AnimationCurve z;
      z.AddKey(0, -3);
      z.AddKey(1.2f, 3);
      // The last key equals the first, so the loop has no jump: the rope swings from -3 to 3
      // degrees and back in 2.4 seconds.
      z.AddKey(2.4f, -3);
      clip->LocalEulerAngles("", {}, {}, z);
      auto c = std::make_shared<engine::AnimatorController>();
      c->AddLayer("Base Layer").AddState("Sway", clip);
      return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    sway->SetController(controller);
  }
  // The figures wake before the hair manager, which then dresses them.
  std::vector<GameObject*> figures, hairs;
  for (int k = 0; k < kTeamSize; ++k) {
    GameObject* fig = GameObject::Create("Figure_" + std::to_string(k), rope->transform());
    // A figure's origin is at its feet. The first hangs at -2.35 with its head at -0.55, just
    // under the rope's top. A spacing of 2 leaves 0.2 between bodies 1.8 tall, and the tenth, at
    // -20.35, is still within the rope's 21.
    fig->transform()->SetLocalPosition(Vector3(0, -2.35f - 2.0f * static_cast<float>(k), 0.28f));
    // Neighbours turn 20 degrees to either side of 180, which breaks up the row.
    fig->transform()->SetLocalEulerAngles(Vector3(0, k % 2 ? 200.0f : 160.0f, 0));
    auto* rb = fig->AddComponent<engine::Rigidbody>();
    // Free to turn, so that the released figures tumble into a heap instead of landing on
    // each other's heads.
    rb->SetUseGravity(false);
    auto* capsule = fig->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(Vector3(0, 0.9f, 0));
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // A trigger reports contact without pushing, so the figures cannot shove one another or the
    // rope's box while they hang.
    capsule->SetIsTrigger(true);
    auto* fall = fig->AddComponent<G8_CharacterFall>();
    fall->rb = rb;
    fall->col = capsule;
    // Figures 0, 3, 6 and 9 scream, so four voices sound instead of ten.
    fall->canScream = k % 3 == 0;
    fall->soundController = AddSound(fig, {"scream_fall_long"});
    fall->dieCol = DieCollider(fig->transform());
    fall->effectBlood = Blood(fig->transform());
    // looks needs at least kTeamSize entries. BuildMatch fills it in puller order, so figure k
    // gets the same hair and body ids as the scene gave puller k.
    const auto& look = looks[static_cast<std::size_t>(k)];
    Dressed d = BuildModel(fig->transform(), look.first, look.second, false, false, true);
    AddController(fig, d, false, false, false);
    figures.push_back(fig);
    hairs.push_back(d.humanoid->hairSlot()->gameObject());
  }
  GameObject* hair = GameObject::Create(mine ? "MyHairManager" : "EnemyHairManager", rope->transform());
  auto* manager = hair->AddComponent<G8_HairManager>();
  // The two lists run in step: entry k of each is one figure and its hair slot. The pullers added
  // afterwards keep the same order, so figure k can be matched with puller k.
  for (std::size_t k = 0; k < figures.size(); ++k) {
    manager->characterFallGO.emplace_back(figures[k]);
    manager->characterFalling.emplace_back(hairs[k]);
  }
  for (G8_PlayerController* p : pullers) manager->mappingCharacters.emplace_back(p);
  // Inactive through the match; an ending switches on the losing side's rope.
  rope->SetActive(false);
  return rope->transform();
}

// The pit under the rope: a dark floor far below and the two cliffs the teams stand on; gives
// the edge zones.
std::vector<engine::Collider*> BuildWorld() {
  auto rock = Mat(Color(0.26f, 0.25f, 0.30f), "Cliff", "grid", Vector2(4, 12));
  auto deck = Mat(Color(0.36f, 0.38f, 0.48f), "Deck", "grid", Vector2(5, 30));
  auto hazard = Mat(Color(0.98f, 0.80f, 0.10f), "Hazard", "stripes", Vector2(8, 1));
  hazard->patternColor = Color(0.08f, 0.08f, 0.08f, 1);
  hazard->patternStrength = 1;
  const float height = kDeckY - kFloorY;
  std::vector<engine::Collider*> edgeZones;
  struct Side {
    const char* name;
    float z0, z1;
  } sides[] = {{"MyPlatform", -45, kMyEdgeZ}, {"EnemyPlatform", kEnemyEdgeZ, 80}};
  for (const Side& s : sides) {
    // The walkway the pullers stand on, and the cliff under it down to the floor: pieces that
    // do not overlap, so the software renderer fills each pixel once.
    GameObject* p = Solid(PrimitiveType::Cube, s.name, nullptr, Vector3(kLineX, kDeckY - 0.5f, (s.z0 + s.z1) / 2),
                          Vector3(9, 1, s.z1 - s.z0), deck);
    p->layer = PlatformLayer();
    // The part is a child of the scaled deck, so its size is multiplied by the deck's: 1 across
    // gives the full 9 by 60, while y stays in world units because the deck is 1 high. The cliff
    // is 22 tall and runs from y 7 down to -15.
    engine::AddPart(p->transform(), "Cliff", PrimitiveType::Cube, Vector3(0, -0.5f - (height - 1) / 2, 0),
                    Vector3(1.0f, height - 1, 1.0f), rock);
    // Comparing floats exactly works here, as z1 was copied from this same constant.
    const bool mine = s.z1 == kMyEdgeZ;
    GameObject* edge = GameObject::Create("Edge", nullptr);
    // The stripe is 0.7 deep, so a centre 0.35 inside the edge makes it end right on the edge. The
    // extra 0.01 is half its height and rests it on the deck.
    edge->transform()->SetPosition(Vector3(kLineX, kDeckY + 0.01f, mine ? kMyEdgeZ - 0.35f : kEnemyEdgeZ + 0.35f));
    engine::AddPart(edge->transform(), "Stripe", PrimitiveType::Cube, Vector3::zero, Vector3(9, 0.02f, 0.7f), hazard);
  }
  // Lamps along both decks, warm spots in the dark.
  auto pole = Mat(Color(0.12f, 0.12f, 0.14f), "LampPole");
  auto bulb = Mat(Color(1.0f, 0.9f, 0.6f), "LampBulb");
  bulb->emission = Color(1.0f, 0.85f, 0.5f);
  // No lamp stands between z 15 and 20, where there is no deck. At 4.2 from the line the lamps are
  // still on the deck, whose half width is 4.5.
  for (float z : {-20.0f, 0.0f, 13.0f, 22.0f, 36.0f, 52.0f}) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject* lamp = engine::AddPartGroup(nullptr, "Lamp", Vector3(kLineX + side * 4.2f, kDeckY, z));
      // 1.6 as both centre and y scale stands the pole on the deck and ends it at 3.2, just inside
      // the bulb, whose lowest point is 3.1.
      engine::AddPart(lamp->transform(), "Pole", PrimitiveType::Cylinder, Vector3(0, 1.6f, 0), Vector3(0.12f, 1.6f, 0.12f),
                      pole);
      engine::AddPart(lamp->transform(), "Bulb", PrimitiveType::Sphere, Vector3(0, 3.3f, 0), Vector3(0.4f, 0.4f, 0.4f),
                      bulb);
    }
  }
  // The floor of the gap.
  GameObject* floor = Solid(PrimitiveType::Cube, "Floor", nullptr, Vector3(kLineX, kFloorY - 0.5f, 17.5f),
                            Vector3(70, 1, 90), Mat(Color(0.09f, 0.08f, 0.12f), "PitFloor", "dots", Vector2(18, 22)));
  floor->tag = "Respawn";
  AddSound(floor, {"body_hit_floor"});
  // The edge zones the match passes through near each edge.
  struct Zone {
    const char* name;
    float z;
  } zones[] = {{"MyAbyssCheck", 23}, {"EnemyAbyssCheck", 12}};
  // Each box is 9 deep: the first covers z 18.5 to 27.5, the second 7.5 to 16.5. The checker has a
  // radius of 0.2 and starts at 17.5, so it touches neither until the rope has moved about 0.8 to
  // one side.
  for (const Zone& z : zones) {
    GameObject* go = GameObject::Create(z.name);
    go->transform()->SetPosition(Vector3(kLineX, kRopeY, z.z));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(4, 4, 9));
    edgeZones.push_back(box);
  }
  return edgeZones;
}

G8_Guillotine* BuildGuillotine() {
  auto wood = Mat(Color(0.36f, 0.22f, 0.14f), "GallowsWood", "stripes", Vector2(1, 10));
  auto steel = Mat(Color(0.32f, 0.34f, 0.38f), "Blade");
  auto edgeMat = Mat(Color(0.55f, 0.58f, 0.64f), "BladeEdge");
  auto shine = Mat(Color(0.92f, 0.94f, 1.0f), "BladeShine");
  shine->emission = Color(0.25f, 0.25f, 0.3f);
  // The group sits at y 0, so the y values of its children are world heights.
  GameObject* frame = engine::AddPartGroup(nullptr, "Gallows", Vector3(kLineX, 0, kStartZ));
  const float top = 21.5f;
  // The posts run from the pit floor up to 21.5. Their inner faces are 4.95 apart, just enough for
  // the blade's weight, 4.8 wide, to pass between them.
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(frame->transform(), "Post", PrimitiveType::Cube, Vector3(side * 2.7f, (top + kFloorY) / 2, 0),
                    Vector3(0.45f, top - kFloorY, 0.45f), wood);
  engine::AddPart(frame->transform(), "Beam", PrimitiveType::Cube, Vector3(0, top + 0.25f, 0), Vector3(6.2f, 0.6f, 0.6f), wood);

  // The weight, edge, shine and bolts are children of this object, so moving it moves the whole
  // blade and leaves the posts standing.
  GameObject* blade = GameObject::Create("Guillotine", frame->transform());
  // Its lower edge comes down onto the hanging rope's top.
  blade->transform()->SetLocalPosition(Vector3(0, kHangTopY + 8.6f + 1.2f, 0));
  engine::AddPart(blade->transform(), "Weight", PrimitiveType::Cube, Vector3(0, 0.6f, 0), Vector3(4.8f, 1.2f, 0.45f), steel);
  engine::AddPart(blade->transform(), "Edge", PrimitiveType::Cube, Vector3(0, -0.55f, 0), Vector3(4.7f, 1.1f, 0.1f), edgeMat,
                  Vector3(0, 0, -7));
  engine::AddPart(blade->transform(), "Shine", PrimitiveType::Cube, Vector3(0, -1.05f, 0), Vector3(4.7f, 0.1f, 0.12f), shine,
                  Vector3(0, 0, -7));
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(blade->transform(), "Bolt", PrimitiveType::Sphere, Vector3(side * 1.8f, 0.6f, -0.25f),
                    Vector3(0.3f, 0.3f, 0.15f), edgeMat);
  auto* g = blade->AddComponent<G8_Guillotine>();
  g->soundController = AddSound(blade, {"blade_swoosh"});
  return g;
}

// The match root with both teams, the rope and its flag.
G8_MatchManager* BuildMatch(std::vector<G8_PlayerController*>& mine, std::vector<G8_PlayerController*>& enemies,
                            std::vector<std::pair<int, int>>& myLooks, std::vector<std::pair<int, int>>& enemyLooks) {
  GameObject* root = GameObject::Create("MatchManager");
  // x and y are 0, so the children's x and y read as world values and their z as the distance from
  // the rope's middle. The match manager compares this object's world z with its two limits.
  root->transform()->SetPosition(Vector3(0, 0, kStartZ));
  auto* match = root->AddComponent<G8_MatchManager>();
  GameObject* myTeam = GameObject::Create("MyTeam", root->transform());
  GameObject* enemyTeam = GameObject::Create("EnemyTeam", root->transform());
  match->myTeam = myTeam;
  match->enemyTeam = enemyTeam;
  // The scene's own looks: the team in green with women's and men's styles, the rivals in red.
  const int myHair[kTeamSize] = {2, 4, 0, 9, 6, 11, 1, 3, 8, 5};
  const int enemyHair[kTeamSize] = {1, 0, 8, 7, 5, 3, 1, 0, 7, 8};
  for (int i = 0; i < kTeamSize; ++i) {
    // Pullers stand 0.33 to alternate sides of the rope. The rivals take the opposite sign, so two
    // pullers with the same index stand on opposite sides.
    const float zig = i % 2 ? 0.33f : -0.33f;
    // The front pullers are 3.5 from the middle and the last ones 12.5, so the team stands at z 14
    // back to 5 and the rivals at 21 up to 30. One default team step of -1.25 takes the first
    // rival to 19.75, past the edge at 20.
    const float z = 3.5f + 1.0f * static_cast<float>(i);
    myLooks.emplace_back(myHair[i], i % 3 == 0 ? 0 : 5);
    enemyLooks.emplace_back(enemyHair[i], i % 2 ? 1 : 3);
    auto* a = BuildPuller(myTeam->transform(), i, true, Vector3(kLineX + zig, kDeckY, -z), myLooks.back().first,
                          myLooks.back().second);
    auto* b = BuildPuller(enemyTeam->transform(), i, false, Vector3(kLineX - zig, kDeckY, z), enemyLooks.back().first,
                          enemyLooks.back().second);
    mine.push_back(a);
    enemies.push_back(b);
    // Index 0 is the front puller in both lists. SetNumberPlayer hides from the high end of the
    // team's list, so the rear pullers go first.
    match->teamAnims.emplace_back(a);
    match->enemyAnims.emplace_back(b);
  }
  auto ropeMat = Mat(Color(0.80f, 0.64f, 0.40f), "Rope", "stripes", Vector2(1, 60));
  GameObject* rope = engine::AddPartGroup(root->transform(), "Rope");
  // Turned by 90 degrees to lie along z. A y scale of 14 makes the rope 28 long, so it reaches 1.5
  // past the last puller on each side.
  engine::AddPart(rope->transform(), "Line", PrimitiveType::Cylinder, Vector3(kLineX, kRopeY, 0), Vector3(0.12f, 14, 0.12f),
                  ropeMat, Vector3(90, 0, 0));
  match->rope = rope;
  // A group of its own and not a part of the rope, since the endings hide the rope at once but
  // leave the flag in place until the blade is down.
  GameObject* flag = engine::AddPartGroup(root->transform(), "Flag", Vector3(kLineX, kRopeY, 0));
  auto red = Mat(Color(0.95f, 0.12f, 0.16f), "Flag");
  red->emission = Color(0.25f, 0.02f, 0.02f);
  engine::AddPart(flag->transform(), "Knot", PrimitiveType::Sphere, Vector3::zero, Vector3(0.3f, 0.3f, 0.3f), red);
  engine::AddPart(flag->transform(), "Cloth", PrimitiveType::Cube, Vector3(0, -0.55f, 0), Vector3(0.05f, 0.9f, 0.6f), red);
  match->flag = flag;
  // The part that meets the edge zones.
  GameObject* checker = GameObject::Create("AbyssChecker", root->transform());
  checker->transform()->SetLocalPosition(Vector3(kLineX, kRopeY, 0));
  // The edge zones have no body of their own, so the checker brings one. Being kinematic and
  // without gravity, it goes where the match root carries it and does not fall.
  auto* kin = checker->AddComponent<engine::Rigidbody>();
  kin->SetIsKinematic(true);
  kin->SetUseGravity(false);
  auto* sphere = checker->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.2f);
  sphere->SetIsTrigger(true);
  checker->AddComponent<AbyssChecker>();
  return match;
}

// The winners' end of the rope during the ending: from their front puller to the top of the
// losers' hanging rope.
GameObject* BuildPullRope(const char* name, Transform* team, float frontZ) {
  // The hands belong to the team and move with it, while the top end has no parent and stays over
  // the gap, so the span between them changes as the team moves.
  Transform* hands = Anchor(team, "PullHands", Vector3(kLineX, kRopeY, frontZ));
  GameObject* top = GameObject::Create(std::string(name) + "Top");
  top->transform()->SetPosition(Vector3(kLineX, kHangTopY, kStartZ));
  auto ropeMat = Mat(Color(0.80f, 0.64f, 0.40f), "PullRope", "stripes", Vector2(1, 20));
  GameObject* rope = GameObject::Create(name);
  // The line keeps scale 1, because RopeSpan sizes the rope object above it. The rope itself gets
  // no parent, whose scale could distort the length.
  engine::AddPart(rope->transform(), "Line", PrimitiveType::Cylinder, Vector3::zero, Vector3(1, 1, 1), ropeMat);
  auto* span = rope->AddComponent<RopeSpan>();
  span->from = hands;
  span->to = top->transform();
  rope->SetActive(false);
  return rope;
}

// A plain element showing a colour.
engine::ui::Image* Rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color,
                        const char* sprite = nullptr) {
  GameObject* go = shell::MakeRect(name, parent, pos, size);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  // These images are decoration; as raycast targets they could take taps meant for controls
  // beneath them.
  image->raycastTarget = false;
  if (sprite) image->SetSprite(sprite);
  return image;
}

// Soft coloured bands along the four edges of the screen.
GameObject* EdgeGlow(Transform* ui, const char* name, Color color, float width) {
  GameObject* go = shell::MakeLayer(name, ui);
  const float w = 1080, h = 1920;
  for (int layer = 0; layer < 3; ++layer) {
    // Three bands lie on one another, each narrower and stronger than the last: a width of 120
    // gives 120, 84 and 48, with 0.45, 0.73 and 1.01 times the colour's alpha. Their overlap makes
    // the glow fade inwards.
    const float t = width * (1.0f - 0.3f * static_cast<float>(layer));
    Color c = color;
    c.a = color.a * (0.45f + 0.28f * static_cast<float>(layer));
    Rect("Top", go->transform(), Vector2(0, h / 2 - t / 2), Vector2(w, t), c);
    Rect("Bottom", go->transform(), Vector2(0, -h / 2 + t / 2), Vector2(w, t), c);
    Rect("Left", go->transform(), Vector2(-w / 2 + t / 2, 0), Vector2(t, h), c);
    Rect("Right", go->transform(), Vector2(w / 2 - t / 2, 0), Vector2(t, h), c);
  }
  return go;
}

engine::Prefab RipplePrefab() {
  // The lambda builds a fresh object on each run, while the static controller inside it is made
  // once and shared by all ripples.
  return engine::Prefab("Ripple", [] {
    GameObject* go = engine::ui::CreateUIObject("Ripple");
    auto* rect = engine::ui::AsRect(go->transform());
    rect->SetSizeDelta(Vector2(150, 150));
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetSprite("ui_circle");
    // The alpha of 0.7 matches the clip's first key, so the ripple does not change strength
    // suddenly when the clip takes over.
    image->color = Color(1, 1, 1, 0.7f);
    image->raycastTarget = false;
    auto* anim = go->AddComponent<engine::Animator>();
    static const auto controller = [] {
      auto clip = std::make_shared<engine::PropertyClip>("Ripple", 1.0f, false);
      clip->LocalScale("", engine::AnimationCurve::Linear(0, 0.3f, 1, 1.8f), engine::AnimationCurve::Linear(0, 0.3f, 1, 1.8f),
                       {});
      clip->Float(engine::AnimationCurve::Linear(0, 0.7f, 1, 0), [](GameObject* root, float a) {
        if (auto* img = root->GetComponent<engine::ui::Image>()) img->color.a = a;
      });
      auto c = std::make_shared<engine::AnimatorController>();
      c->AddFloat("animSpeed", 1);
      c->AddLayer("Base Layer").AddState("Ripple", clip, 2);
      return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    anim->SetController(controller);
    go->AddComponent<G8_DestroyEffect>()->anim = anim;
    return go;
  });
}

// The power bar on the right: a slider from 0 to 100 that is 920 units tall, so that the
// zone markers placed from -460 to 460 span it.
void BuildBar(Transform* panel, G8_InputController* input) {
  GameObject* bar = shell::MakeRect("StatusSlider", panel, Vector2(410, -60), Vector2(96, 920));
  // Siblings are drawn in the order they are made: frame, background, fill, then the see-through
  // band over the fill, the markers and the handle. Moving one of these calls changes what covers
  // what.
  auto* frame = Rect("Frame", bar->transform(), Vector2(0, 0), Vector2(124, 948), Color(0.08f, 0.08f, 0.12f, 0.9f),
                     "ui_pill");
  (void)frame;
  auto* bg = Rect("FillBg", bar->transform(), Vector2(0, 0), Vector2(96, 920), Color(0.25f, 0.25f, 0.32f, 1));
  GameObject* fillGo = shell::MakeRect("Fill", bar->transform(), Vector2(0, 0), Vector2(0, 0));
  auto* fill = fillGo->AddComponent<engine::ui::Image>();
  fill->color = Color(0.9f, 0.1f, 0);
  fill->raycastTarget = false;
  // The height and y given here last until ZoneBand first runs; the x and the width of 96 stay, as
  // ZoneBand writes them back unchanged.
  auto* band = Rect("Zone", bar->transform(), Vector2(0, 0), Vector2(96, 100), Color(0.2f, 1.0f, 0.35f, 0.38f));
  // One slider point is 9.2 units. Markers at 440 and 200 stand for values of about 97.8 and 71.7,
  // so the band starts near the top.
  auto* top = shell::MakeRect("TopZone", bar->transform(), Vector2(0, 440), Vector2(150, 16));
  auto* bot = shell::MakeRect("BotZone", bar->transform(), Vector2(0, 200), Vector2(150, 16));
  for (GameObject* m : {top, bot}) {
    auto* img = m->AddComponent<engine::ui::Image>();
    img->color = Color(0.75f, 1.0f, 0.6f, 1);
    img->raycastTarget = false;
  }
  auto* zb = band->gameObject()->AddComponent<ZoneBand>();
  zb->top = engine::ui::AsRect(top->transform());
  zb->bottom = engine::ui::AsRect(bot->transform());
  GameObject* handleGo = shell::MakeRect("Handle", bar->transform(), Vector2(0, 0), Vector2(0, 0));
  auto* hrect = engine::ui::AsRect(handleGo->transform());
  hrect->SetSizeDelta(Vector2(170, 44));
  auto* knob = handleGo->AddComponent<engine::ui::Image>();
  knob->SetSprite("ui_pill");
  knob->color = Color(1, 1, 1, 1);
  knob->raycastTarget = false;
  Rect("Notch", handleGo->transform(), Vector2(0, 0), Vector2(120, 8), Color(0.1f, 0.1f, 0.15f, 1));
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  slider->direction = engine::ui::Slider::Direction::BottomToTop;
  slider->fillRect = engine::ui::AsRect(fillGo->transform());
  slider->handleRect = hrect;
  // Keeps a finger on the bar from dragging the value.
  slider->SetInteractable(false);
  // The maximum is raised before the value is set, because a slider holds its value within its
  // range. A value of 40 lies at y -92, well below the green band's lower edge at 200.
  slider->SetMaxValue(100);
  slider->SetValue(40);
  input->statusSlider = slider;
  input->fill = fill;
  input->fillBg = bg;
  input->handle = hrect;
  input->topZone = engine::ui::AsRect(top->transform());
  input->botZone = engine::ui::AsRect(bot->transform());
  shell::MakeLabel("Power", bar->transform(), "POWER", 40, shell::palette::white, Vector2(0, -510), Vector2(240, 60));
}

struct Interface {
  engine::ui::Text* timer = nullptr;
};

// Later layers are drawn over earlier ones, so the glows go in first and the start and result
// panels last. None of these layers is switched off here; the game manager gets references to
// them.
void BuildInterface(shell::MiniGameScene& s, G8_GameManager* gm, G8_InputController* input) {
  Transform* ui = s.ui;
  gm->effectGreenLight = EdgeGlow(ui, "EffectGreenLight", Color(0.15f, 1.0f, 0.35f, 0.12f), 40);
  gm->effectRedLightBlur = EdgeGlow(ui, "EffectRedLightBlur", Color(1.0f, 0.05f, 0.05f, 0.55f), 120);
  auto* redLight = shell::MakeBackdrop(ui, Color(0.9f, 0.02f, 0.02f, 0.28f));
  // The red sheet covers the whole screen and could otherwise take the taps of the play.
  redLight->raycastTarget = false;
  redLight->gameObject()->name = "EffectRedLight";
  gm->effectRedLight = redLight->gameObject();

  // Power-bar play.
  GameObject* play = shell::MakeLayer("GamePlayPanel", ui);
  gm->gamePlayPanel = play;
  auto* timer = shell::MakePanel("Time", play->transform(), Vector2(0, -150), Vector2(380, 140),
                                 Color(0.10f, 0.10f, 0.16f, 0.85f), "ui_pill", Vector2(0.5f, 1));
  gm->timerTxt = shell::MakeLabel("TimerTxt", timer->transform(), "00:30", 84, shell::palette::white, Vector2(0, 2),
                                  Vector2(360, 130));
  BuildBar(play->transform(), input);
  auto* hint = shell::MakeLabel("Hint", play->transform(), "TAP! Keep the bar in the green", 46, shell::palette::white,
                                Vector2(-60, 250), Vector2(820, 80), true, Vector2(0.5f, 0));
  (void)hint;
  // Four labels share one place, so a new PUSH! can rise while up to three older ones are still
  // moving.
  for (int k = 0; k < 4; ++k) {
    auto* label = shell::MakeLabel("PushTxt_" + std::to_string(k), play->transform(), "PUSH!", 76,
                                   Color(0.3f, 1.0f, 0.4f, 1), Vector2(210, 204), Vector2(300, 100));
    GameObject* go = label->gameObject();
    auto* rise = go->AddComponent<engine::TweenAnchoredPosition>();
    rise->from = Vector2(210, 204);
    rise->to = Vector2(210, 420);
    rise->duration = 0.8f;
    // Switching a label on starts its rise of 216 units in 0.8 seconds, so it has to be switched
    // off again before it can be reused.
    rise->playOnEnable = true;
    go->SetActive(false);
    gm->pushTxts.emplace_back(go);
  }
  // Ripples are drawn over everything else.
  GameObject* ripples = shell::MakeLayer("Ripples", ui);
  input->rippleEffect = RipplePrefab();
  input->canvas_trans = ripples->transform();
  input->canvas_parent = engine::ui::AsRect(ripples->transform());
  input->soundController = AddSound(play, {"tug_tap_click"});

  // The timing-bar play, which the match never picks.
  GameObject* play2 = shell::MakeLayer("GamePlayPanel_GP2", ui);
  gm->gamePlayPanel_GP2 = play2;
  // Its controller lives on its panel, so that it reads nothing while the panel is hidden.
  auto* gp2 = play2->AddComponent<G8_InputController_GP2>();
  gp2->soundController = AddSound(play2, {"tug_tap_click"});
  gm->timerTxt_GP2 = shell::MakeLabel("TimerTxt_GP2", play2->transform(), "00:30", 84, shell::palette::white,
                                      Vector2(0, 800), Vector2(360, 130));
  GameObject* timing = shell::MakeRect("TimingSlider", play2->transform(), Vector2(0, -600), Vector2(800, 60));
  Rect("Bg", timing->transform(), Vector2(0, 0), Vector2(800, 60), Color(0.2f, 0.2f, 0.25f, 1));
  // 800 units for 100 points make 8 units a point, so this zone, 200 wide and centred, covers the
  // values 37.5 to 62.5.
  auto* green = Rect("GreenSafeZone", timing->transform(), Vector2(0, 0), Vector2(200, 60), Color(0.2f, 0.9f, 0.3f, 1));
  GameObject* th = shell::MakeRect("Handle", timing->transform(), Vector2(0, 0), Vector2(0, 0));
  engine::ui::AsRect(th->transform())->SetSizeDelta(Vector2(24, 90));
  th->AddComponent<engine::ui::Image>()->color = shell::palette::white;
  auto* tslider = timing->AddComponent<engine::ui::Slider>();
  tslider->handleRect = engine::ui::AsRect(th->transform());
  tslider->SetInteractable(false);
  tslider->SetMaxValue(100);
  gp2->statusSlider = tslider;
  gp2->handle = engine::ui::AsRect(th->transform());
  gp2->greenSafeZone = engine::ui::AsRect(green->transform());

  // The start panel with its three pages.
  GameObject* start = shell::MakeLayer("StartPanel", ui);
  gm->startPanel = start;
  auto* card = shell::MakePanel("Card", start->transform(), Vector2(0, -80), Vector2(860, 760), shell::palette::white);
  shell::MakeLabel("Title", card->transform(), "TUG OF WAR", 90, shell::palette::title, Vector2(0, 280), Vector2(820, 120));
  const char* pages[3] = {"Tap fast to fill the power bar.", "Keep the handle inside the green zone: your team pulls.",
                          "Outside it the rivals pull. Drag three of them into the gap!"};
  GameObject* tuts[3];
  // The pages lie on one another at the same spot, so they can be read only one at a time. tut1 to
  // tut3 and the two arrow buttons give the game manager what it needs to turn them.
  for (int k = 0; k < 3; ++k) {
    tuts[k] = shell::MakeLabel("Tut" + std::to_string(k + 1), card->transform(), pages[k], 54, shell::palette::ink,
                               Vector2(0, 70), Vector2(740, 260))
                  ->gameObject();
  }
  gm->tut1 = tuts[0];
  gm->tut2 = tuts[1];
  gm->tut3 = tuts[2];
  // The buttons keep this Ref and test it on each click, so a click after the manager is gone
  // plays its sound and does nothing more.
  engine::Ref<G8_GameManager> self(gm);
  gm->backBtn = shell::MakeButton("BackBtn", card->transform(), "<", Vector2(-300, -120), Vector2(140, 120),
                                  shell::palette::blue,
                                  [self] {
                                    shell::PlayClick();
                                    if (self) self->BackBtn();
                                  })
                    ->gameObject();
  gm->nextBtn = shell::MakeButton("NextBtn", card->transform(), ">", Vector2(300, -120), Vector2(140, 120),
                                  shell::palette::blue,
                                  [self] {
                                    shell::PlayClick();
                                    if (self) self->NextBtn();
                                  })
                    ->gameObject();
  shell::MakeButton("Btn_Start", card->transform(), "PLAY", Vector2(0, -270), Vector2(520, 150), shell::palette::green,
                    [self] {
                      shell::PlayClick();
                      // Once isStartGame is set, a further press is ignored, so the button cannot
                      // start a running match again.
                      if (self && !self->isStartGame) self->StarGame();
                    });
  GameObject* win = shell::MakeLayer("WinPanel", ui);
  shell::MakeLabel("Text", win->transform(), "YOU WIN", 90, shell::palette::white, Vector2(0, 0), Vector2(800, 140));
  gm->winPanel = win;
  GameObject* lose = shell::MakeLayer("LosePanel", ui);
  shell::MakeLabel("Text", lose->transform(), "YOU LOSE", 90, shell::palette::white, Vector2(0, 0), Vector2(800, 140));
  gm->losePanel = lose;
  // Sits on the manager's own object and not on a play panel, which the endings hide.
  gm->countDownSound = AddSound(gm->gameObject(), {"countdown_last_ten_tick"});
}

// The player's marker over the user's puller.
Transform* BuildPointer(Transform* puller) {
  // A child of the puller, so it follows along. Its height of 2.6 is 0.8 above the top of the
  // puller's 1.8 capsule.
  GameObject* marker = GameObject::Create("PlayerPointer", puller);
  marker->transform()->SetLocalPosition(Vector3(0, 2.6f, 0));
  auto yellow = Mat(Color(1.0f, 0.85f, 0.1f), "Pointer");
  yellow->emission = Color(0.4f, 0.32f, 0.0f);
  // The half turn makes the cone point down at the puller.
  engine::AddPart(marker->transform(), "Arrow", PrimitiveType::Cone, Vector3(0, 0, 0), Vector3(0.45f, 0.4f, 0.45f), yellow,
                  Vector3(180, 0, 0));
  GameObject* label = GameObject::Create("You", marker->transform());
  label->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
  auto* text = label->AddComponent<engine::WorldText>();
  text->text = "YOU";
  text->fontSize = 10;
  text->characterSize = 0.45f;
  text->bold = true;
  text->color = Color(1.0f, 0.9f, 0.2f, 1);
  return marker->transform();
}

// The plush monsters roaming the floor of the gap on both sides of the cliffs; at the end they
// walk to where the losers lie.
void BuildMonsters(G8_GameManager* gm) {
  GameObject* targets = GameObject::Create("GrumboTargets");
  // Each target lies 1.4 from the middle on the losers' side. The rivals lose when the player wins
  // and come from the higher z, so TargetWin is at 18.9 and TargetLose at 16.1.
  Transform* win = Anchor(targets->transform(), "TargetWin", Vector3(kLineX, kFloorY, kStartZ + 1.4f));
  Transform* lose = Anchor(targets->transform(), "TargetLose", Vector3(kLineX, kFloorY, kStartZ - 1.4f));
  // The decks cover x from -1.5 to 7.5, while these paths stay at x -7 or below and 11 or above,
  // so they pass clear of the cliffs.
  struct Walk {
    Vector3 from, to;
    Color fur;
  } walks[] = {
      {{-13, kFloorY, 12}, {-7, kFloorY, 23}, Color(0.56f, 0.36f, 0.86f)},
      {{15, kFloorY, 23}, {11, kFloorY, 12}, Color(0.95f, 0.55f, 0.20f)},
      {{-9, kFloorY, 26}, {-15, kFloorY, 16}, Color(0.30f, 0.70f, 0.85f)},
  };
  for (const Walk& w : walks) {
    Brenvik3::GrumboLook look;
    look.fur = w.fur;
    look.height = 3.6f;
    // The path ends where it began, so it can be walked again without a jump.
    Brenvik3::Dudur_Grumbo_manager* m = Brenvik3::BuildGrumbo(nullptr, w.from, {w.from, w.to, w.from}, look);
    m->transTargetWin = win;
    m->transTargetLose = lose;
    gm->listGrumbo.emplace_back(m);
  }
}

}  // namespace

int PlatformLayer() {
  // The name is looked up first and registered as layer 23 only when it is unknown, so later calls
  // find the same layer. BuildPuller shifts 1 by this number to make its ground mask, so the
  // number has to stay below 31.
  int layer = engine::LayerMask::NameToLayer("TugPlatform");
  if (layer < 0) {
    engine::Layers::Set(23, "TugPlatform");
    layer = 23;
  }
  return layer;
}

void BuildScene() {
  PlatformLayer();
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::TugOfWar_Reskin_2, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  // The batch stays open until the function returns. Components get their fields after
  // AddComponent, and G8_PlayerController::Awake already reads isPlayer and playerSkinManager, so
  // those fields must be filled before Awake runs.
  engine::BatchScope batch(world);

  GameObject* managers = GameObject::Create("G8_GameManager");
  auto* gm = managers->AddComponent<G8_GameManager>();
  auto* input = managers->AddComponent<G8_InputController>();

  // The camera starts far out on its opening line and flies in.
  auto* camera = shell::MakeCamera(Vector3(-80, 78, 18.5f), Vector3(kLineX, kDeckY, kStartZ), Color(0.05f, 0.05f, 0.10f), 60);
  camera->farClipPlane = 400;
  // Set after MakeCamera, so these angles replace the direction the camera was made with.
  camera->transform()->SetEulerAngles(Vector3(39.5f, 90.7f, 0));
  auto* light = GameObject::Create("Directional Light");
  light->transform()->SetEulerAngles(Vector3(55, -35, 0));
  light->AddComponent<engine::Light>()->intensity = 0.95f;
  engine::RenderSettings::SetAmbientLight(Color(0.40f, 0.40f, 0.52f));

  // Kept in a list because the pullers do not exist yet; the collision exclusions can be set only
  // after BuildMatch has made them.
  const std::vector<engine::Collider*> edgeZones = BuildWorld();
  std::vector<G8_PlayerController*> mine, enemies;
  std::vector<std::pair<int, int>> myLooks, enemyLooks;
  // Fills the four lists that the hanging ropes, the pointer and the outline read further down, so
  // it has to run before them.
  G8_MatchManager* match = BuildMatch(mine, enemies, myLooks, enemyLooks);
  // The edge zones only look for the rope's checker: the pullers standing in them, capsules deep
  // inside a box, would cost the physics a penetration test each at every step for nothing.
  for (const auto* team : {&mine, &enemies})
    for (G8_PlayerController* p : *team)
      if (auto* capsule = p->GetComponent<engine::CapsuleCollider>())
        for (engine::Collider* zone : edgeZones) engine::Physics::IgnoreCollision(zone, capsule, true);
  // The pointer is not needed here: the match manager takes the blade from G8_Guillotine::Ins in
  // its Start.
  G8_Guillotine* blade = BuildGuillotine();
  (void)blade;
  // The losers are the ones who hang, so LostEnding shows this rope with the player's team and
  // WonEnding shows the rivals' one.
  match->myHangingRope = BuildHangingRope("MyHangingRope", true, mine, myLooks);
  match->enemyHangingRope = BuildHangingRope("EnemyHangingRope", false, enemies, enemyLooks);
  // The rope's end is 0.3 in front of the first puller, who stands 3.5 from the middle; the sign
  // picks the team's side.
  match->myPullRope = BuildPullRope("MyPullRope", match->myTeam->transform(), -3.2f);
  match->enemyPullRope = BuildPullRope("EnemyPullRope", match->enemyTeam->transform(), 3.2f);

  BuildInterface(s, gm, input);
  BuildMonsters(gm);

  auto* cam = camera->gameObject()->AddComponent<G8_CameraMovement>();
  // Indexing with kUserIndex needs a team of at least two pullers.
  cam->playerPointer = BuildPointer(mine[kUserIndex]->transform());
  auto* outline = managers->AddComponent<OutlineEffect>();
  // This is the one puller whose model was built with an outline, so the effect switches just that
  // one on and off.
  outline->characters.emplace_back(mine[kUserIndex]->playerSkinManager.get());
  cam->outlineEffect = outline;
}

}  // namespace tug_of_war
