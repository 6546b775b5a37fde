/*
 * Assembles the runner scene in code: game manager, sounds, player, camera rig, interface and one
 * prefab for each entry of Courses(). BuildScene is the way in; it hands the courses to the
 * manager as closures around BuildCourse, which calls one helper per kind of piece and hangs the
 * results under the course's root. The pieces meet the gameplay code through tags on trigger
 * volumes, the ground layer and the component fields filled in here. Heights are measured from the
 * deck's top at y = 0, and the course runs along +z.
 */
#include "minigames/runner/scenes/RunnerScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/Form_GamePlay.h"
#include "core/scenes/MiniGameKit.h"
#include "core/scenes/SceneParts.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "minigames/runner/CameraRig.h"
#include "minigames/runner/Craft_AnimStart.h"
#include "minigames/runner/Craft_BotControl.h"
#include "minigames/runner/Craft_Camera.h"
#include "minigames/runner/Craft_Cannon.h"
#include "minigames/runner/Craft_GameManager.h"
#include "minigames/runner/Craft_PlayerController.h"
#include "minigames/runner/Craft_PushTrap.h"
#include "minigames/runner/Craft_TrapCy.h"
#include "minigames/runner/Craft_TrapSaw.h"
#include "minigames/runner/craft_tamsa_head.h"
#include "minigames/runner/scenes/RunnerCourses.h"

namespace runner {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<Material>;

// Passed to Solid for the island decks, and turned into the groundMask of player and bots as 1 <<
// 10, so both sides have to use this constant. Posts and pusher blocks stay on layer 0 and are not
// in that mask.
constexpr int kGroundLayer = 10;
// The deck spans x from -3.5 to 3.5. Curbs, pads, gates and pushers are derived from this value,
// but the x positions in the course data are not: a bar at 3.5 has its post centred right on the
// edge, and would need moving by hand if the width changed.
constexpr float kHalfWidth = 3.5f;

// The start overlay: the first touch starts the run, so the runner moves as the clock starts.
class TapToStart : public engine::Behaviour, public engine::ui::IPointerDownHandler {
 public:
  // Filled in by BuildInterface straight after the component is added; the check below makes a
  // touch do nothing while it is unset.
  engine::Ref<Craft_GameManager> gm;
  void OnPointerDown(engine::ui::PointerEventData&) override {
    if (gm) gm->StartGame();
  }
};

// Every call creates a new material. Parts share one because the helpers pass round the pointers
// held in a Palette, so a change to a material shows on every part that was given it.
MaterialPtr Mat(Color c, const char* name, const char* pattern = "", Vector2 scale = Vector2(1, 1),
                Color patternColor = Color(0, 0, 0, 0), float strength = 0.25f) {
  auto m = Material::Create(c, name);
  m->texture = pattern;
  m->textureScale = scale;
  m->patternColor = patternColor;
  m->patternStrength = strength;
  return m;
}

// Materials shared by every course, made once per scene.
struct Palette {
  MaterialPtr tileA, tileB, curb, pad, padStripe, saw, sawTooth, metal, bar, barCap, post, pusher, arrow, check,
      finish, water, slot, flag, skin, hair, eyeWhite, eyeBlack, cheek, lips, marker, dress, rock, grass, buoy;
};

Palette MakePalette() {
  Palette p;
  const Color white(0.98f, 0.98f, 1.0f);
  p.tileA = Mat(Color(1.0f, 0.62f, 0.74f), "TilePink", "stripes", Vector2(1, 6), white, 0.55f);
  p.tileB = Mat(Color(0.55f, 0.80f, 1.0f), "TileBlue", "stripes", Vector2(1, 6), white, 0.55f);
  p.curb = Mat(Color(1.0f, 0.86f, 0.25f), "Curb", "stripes", Vector2(1, 12), white, 0.7f);
  p.pad = Mat(Color(1.0f, 0.80f, 0.10f), "Pad", "stripes", Vector2(4, 1), Color(0.12f, 0.12f, 0.14f), 0.85f);
  p.padStripe = Mat(Color(0.20f, 0.85f, 0.45f), "PadArrow");
  // Mat takes no emission, so the glow of the two arrow materials is set on the finished material.
  p.padStripe->emission = Color(0.05f, 0.25f, 0.1f);
  p.saw = Mat(Color(0.92f, 0.12f, 0.16f), "Saw", "stripes", Vector2(1, 3), Color(0.6f, 0.05f, 0.08f), 0.4f);
  p.sawTooth = Mat(Color(0.88f, 0.90f, 0.94f), "SawTooth");
  p.metal = Mat(Color(0.55f, 0.58f, 0.66f), "Metal");
  p.bar = Mat(Color(0.95f, 0.25f, 0.20f), "Bar", "stripes", Vector2(8, 1), white, 0.7f);
  p.barCap = Mat(Color(1.0f, 0.85f, 0.2f), "BarCap");
  p.post = Mat(Color(0.35f, 0.30f, 0.75f), "Post", "stripes", Vector2(1, 4), white, 0.5f);
  p.pusher = Mat(Color(0.55f, 0.30f, 0.90f), "Pusher", "stripes", Vector2(1, 3), Color(1.0f, 0.85f, 0.2f), 0.7f);
  p.arrow = Mat(Color(1.0f, 0.95f, 0.3f), "PushArrow");
  p.arrow->emission = Color(0.3f, 0.25f, 0.05f);
  p.check = Mat(Color(0.25f, 0.85f, 0.45f), "Checkpoint", "checker", Vector2(6, 1), white, 0.8f);
  p.finish = Mat(Color(0.12f, 0.12f, 0.14f), "Finish", "checker", Vector2(8, 1), white, 0.95f);
  p.water = Mat(Color(0.18f, 0.62f, 0.92f), "Water", "dots", Vector2(90, 160), Color(0.75f, 0.92f, 1.0f), 0.18f);
  p.slot = Mat(Color(0.20f, 0.20f, 0.26f), "Slot");
  p.flag = Mat(Color(1.0f, 1.0f, 1.0f), "Flag");
  p.skin = Mat(Color(1.0f, 0.84f, 0.70f), "DollSkin");
  p.hair = Mat(Color(0.12f, 0.08f, 0.08f), "DollHair");
  p.eyeWhite = Mat(Color(1, 1, 1), "EyeWhite");
  p.eyeBlack = Mat(Color(0.06f, 0.05f, 0.08f), "EyeBlack");
  p.cheek = Mat(Color(1.0f, 0.55f, 0.60f), "Cheek");
  p.lips = Mat(Color(0.90f, 0.20f, 0.30f), "Lips");
  p.marker = Mat(Color(1.0f, 1.0f, 1.0f, 0.55f), "Marker");
  p.dress = Mat(Color(1.0f, 0.55f, 0.12f), "DollDress");
  p.rock = Mat(Color(0.70f, 0.66f, 0.60f), "Rock");
  p.grass = Mat(Color(0.45f, 0.82f, 0.35f), "Grass", "dots", Vector2(6, 6));
  p.buoy = Mat(Color(1.0f, 0.35f, 0.25f), "Buoy", "stripes", Vector2(1, 3), white, 0.8f);
  return p;
}

// Used for the pieces that should be solid: decks, bar posts and pusher blocks. Decoration goes
// through engine::AddPart instead. Position and scale are local to the parent, and a caller that
// leaves out the layer gets 0, which the runners' groundMask does not include.
GameObject* Solid(PrimitiveType type, const std::string& name, Transform* parent, Vector3 pos, Vector3 scale,
                  const MaterialPtr& m, int layer = 0) {
  GameObject* go = engine::CreateSolidPrimitive(type, name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
  go->layer = layer;
  return go;
}

// An invisible trigger box with a tag.
GameObject* Volume(const std::string& name, const char* tag, Transform* parent, Vector3 pos, Vector3 size,
                   Vector3 center = Vector3::zero) {
  GameObject* go = GameObject::Create(name, parent);
  go->tag = tag;
  go->transform()->SetLocalPosition(pos);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  // The box can sit away from the object's own origin. Checkpoints and the finish use this to keep
  // the origin low while the box reaches high above the deck.
  box->SetCenter(center);
  return go;
}

// Gives the sound a child object of its own under the host, so one runner can carry several
// sources, each with its own clip, volume and switch.
engine::AudioSource* Sound(GameObject* host, const char* name, const char* clip, bool loop = false,
                           bool enabled = true, float volume = 1) {
  GameObject* go = GameObject::Create(name, host->transform());
  auto* s = go->AddComponent<engine::AudioSource>();
  s->clip = engine::AudioClip::Load(clip);
  s->loop = loop;
  s->volume = volume;
  // Footsteps play whenever they are switched on; the others when told.
  s->playOnAwake = loop;
  // Footsteps are made with loop on and enabled off, so they are set to play but stay silent until
  // a controller enables the source.
  s->SetEnabled(enabled);
  return s;
}

// One controller, made on the first call and shared by the player and the bots. The strings are
// the flag names that SetBool has to match, such as the IsIdle set on every new model.
const std::shared_ptr<engine::AnimatorController>& RunnerController() {
  static const std::shared_ptr<engine::AnimatorController> c =
      engine::Humanoid::BoolController({"IsDead", "IsWin", "IsDance", "IsUlti", "IsAttack", "IsIdle"}, "Run");
  return c;
}

// ---- The course ----

void Island(Transform* map, const Palette& p, float z0, float z1, int index) {
  // For the island {27, 64} the length is 37 and the centre lies at z = 45.5. The deck is 1 thick
  // and centred at -0.5, which puts its top at y = 0; the heights of traps, lines and runners all
  // count on that.
  const float len = z1 - z0;
  Solid(PrimitiveType::Cube, "Ground", map, Vector3(0, -0.5f, (z0 + z1) / 2), Vector3(kHalfWidth * 2, 1, len),
        index % 2 ? p.tileB : p.tileA, kGroundLayer);
  // The curbs start where the deck ends, covering 3.5 to 3.9 on either side, and rise 0.3 above
  // it.
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(map, "Curb", PrimitiveType::Cube, Vector3(side * (kHalfWidth + 0.2f), -0.35f, (z0 + z1) / 2),
                    Vector3(0.4f, 1.3f, len), p.curb);
  // The island's foot in the water.
  engine::AddPart(map, "Foot", PrimitiveType::Cube, Vector3(0, -2.2f, (z0 + z1) / 2), Vector3(kHalfWidth * 2 - 0.6f, 2.4f, len - 0.6f),
                  p.post);
}

void Pad(Transform* map, const Palette& p, float z) {
  // BuildCourse puts the pad's middle 1 before the island's end, so with a length of 1.6 it covers
  // the stretch from 1.8 to 0.2 before the edge. The trigger is as wide as the deck, which leaves
  // no way past it on foot.
  GameObject* pad = Volume("JumpPad", "JumpBox", map, Vector3(0, 0.2f, z), Vector3(kHalfWidth * 2, 0.5f, 1.6f));
  engine::AddPart(pad->transform(), "Plate", PrimitiveType::Cube, Vector3(0, -0.12f, 0), Vector3(kHalfWidth * 2 - 0.2f, 0.16f, 1.6f), p.pad);
  for (float x : {-2.0f, 0.0f, 2.0f})
    engine::AddPart(pad->transform(), "Arrow", PrimitiveType::Cone, Vector3(x, -0.02f, 0.1f), Vector3(0.7f, 0.06f, 0.9f), p.padStripe,
                    Vector3(90, 0, 0));
}

// The root stands at the post, and the turning parts hang from a child group, so the post stays
// still while bar, caps and kill box swing together. The reach is half the length: a 4.4 bar with
// its post at x = -3.5 sweeps in to -1.3, while a 5.2 bar in the middle reaches 2.6 either way and
// leaves 0.9 free at each edge. Move is left off, so a bar turns without sliding.
void Bar(Transform* map, const Palette& p, const Trap& t) {
  GameObject* root = GameObject::Create("TrapCylinder", map);
  root->transform()->SetLocalPosition(Vector3(t.x, 0, t.z));
  auto* trap = root->AddComponent<Craft_TrapCy>();
  Solid(PrimitiveType::Cylinder, "Post", root->transform(), Vector3(0, 0.8f, 0), Vector3(0.7f, 0.8f, 0.7f), p.post);
  GameObject* spin = engine::AddPartGroup(root->transform(), "Rotate", Vector3(0, 0, 0));
  // A cylinder is 2 tall at scale 1, hence half the length as its y scale; the quarter turn about
  // z then lays it along x.
  engine::AddPart(spin->transform(), "Bar", PrimitiveType::Cylinder, Vector3(0, 0.75f, 0), Vector3(0.32f, t.length / 2, 0.32f), p.bar,
                  Vector3(0, 0, 90));
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(spin->transform(), "Cap", PrimitiveType::Sphere, Vector3(side * t.length / 2, 0.75f, 0), Vector3(0.5f, 0.5f, 0.5f),
                    p.barCap);
  engine::AddPart(spin->transform(), "Hub", PrimitiveType::Cylinder, Vector3(0, 1.65f, 0), Vector3(1.0f, 0.12f, 1.0f), p.barCap);
  // Parented to the turning group, not the root; under the root the deadly box would stay put
  // while the visible bar moved on.
  Volume("DieBox", "DieBox", spin->transform(), Vector3(0, 0.55f, 0), Vector3(t.length, 1.4f, 0.5f));
  trap->Trans_Rotate = spin->transform();
}

void Saw(Transform* map, const Palette& p, const Trap& t) {
  GameObject* root = GameObject::Create("TrapSaw", map);
  // The root stays at x = 0 and the blade carries t.x instead. Craft_TrapCy slides by local x, so
  // the bounds are measured from the middle of the deck wherever the blade starts. With the
  // default range of 2.4 and a 2.2 blade, the rim comes to 2.4 + 1.1 = 3.5, exactly the deck's
  // edge.
  root->transform()->SetLocalPosition(Vector3(0, 0, t.z));
  auto* trap = root->AddComponent<Craft_TrapSaw>();
  engine::AddPart(root->transform(), "Slot", PrimitiveType::Cube, Vector3(0, 0.005f, 0), Vector3(kHalfWidth * 2 - 0.4f, 0.02f, 0.3f), p.slot);
  // The blade faces down the course, spinning about its forward, as it slides along its slot.
  GameObject* blade = engine::AddPartGroup(root->transform(), "Rotate", Vector3(t.x, 0.25f, 0));
  const float d = t.length;
  engine::AddPart(blade->transform(), "Blade", PrimitiveType::Cylinder, Vector3::zero, Vector3(d, 0.06f, d), p.saw, Vector3(90, 0, 0));
  engine::AddPart(blade->transform(), "Hub", PrimitiveType::Cylinder, Vector3::zero, Vector3(d * 0.3f, 0.1f, d * 0.3f), p.metal,
                  Vector3(90, 0, 0));
  // Eight arms at steps of 45 degrees, each with a tooth set out along the arm's own y, just past
  // the rim. Turning the arm about the hub places the tooth, so no sine or cosine is needed.
  for (int k = 0; k < 8; ++k) {
    GameObject* arm = engine::AddPartGroup(blade->transform(), "ToothArm");
    arm->transform()->SetLocalEulerAngles(Vector3(0, 0, 45.0f * static_cast<float>(k)));
    engine::AddPart(arm->transform(), "Tooth", PrimitiveType::Cone, Vector3(0, d / 2 + 0.1f, 0), Vector3(0.28f, 0.35f, 0.06f), p.sawTooth);
  }
  // A square of 0.72 times the diameter roughly fits inside the disc: for 2.2 the side is 1.58 and
  // the corners lie 1.12 from the hub, against a radius of 1.1. It turns and slides with the
  // blade, and the teeth reach beyond it.
  Volume("DieBox", "DieBox", blade->transform(), Vector3::zero, Vector3(d * 0.72f, d * 0.72f, 0.35f));
  trap->Trans_Rotate = blade->transform();
  // With slide off, the blade spins in place at t.x, and the range and speed below have no effect.
  trap->Move = t.slide;
  trap->OffsetMin = -t.range;
  trap->OffsetMax = t.range;
  trap->speed = t.speed;
}

void Pusher(Transform* map, const Palette& p, const Trap& t) {
  // A striped block on one edge shoving runners across (and up), over a zone marked with arrows.
  GameObject* root = GameObject::Create("PushTrap", map);
  root->transform()->SetLocalPosition(Vector3(0, 0, t.z));
  // Just the sign of t.x counts here: below zero is the left edge, and zero or more the right. The
  // distance from the middle always comes from kHalfWidth.
  const float side = t.x < 0 ? -1.0f : 1.0f;
  Solid(PrimitiveType::Cube, "Block", root->transform(), Vector3(side * (kHalfWidth - 0.5f), 0.9f, 0), Vector3(1.0f, 1.8f, 2.6f),
        p.pusher);
  auto* face = engine::AddPart(root->transform(), "Face", PrimitiveType::Cube, Vector3(side * (kHalfWidth - 1.02f), 0.9f, 0),
                               Vector3(0.06f, 1.4f, 2.2f), p.arrow);
  // The pulsing face is for show. It starts from the spot where the part was placed, so it doesn't
  // jump, and runs on its own timing: the shove comes when a runner enters the zone, wherever the
  // face is at that moment.
  auto* pulse = face->gameObject()->AddComponent<engine::TweenPosition>();
  pulse->from = Vector3(side * (kHalfWidth - 1.02f), 0.9f, 0);
  pulse->to = Vector3(side * (kHalfWidth - 1.5f), 0.9f, 0);
  pulse->duration = 0.35f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
  // For a block on the right the zone runs from x = -1.7 to 2.5, ending at the block's inner side,
  // which leaves a strip 1.8 wide at the far edge where a runner can pass. It needs no special
  // tag, as the push is done by the component on it.
  GameObject* zone = Volume("Pusher", "Untagged", root->transform(), Vector3(side * 0.4f, 0.9f, 0), Vector3(kHalfWidth * 2 - 2.8f, 1.8f, 2.4f));
  auto* push = zone->AddComponent<Craft_PushTrap>();
  // Points away from the block, up by the trap's lift and somewhat forward. A block on the right
  // with the default lift gives (-1, 0.4, 0.5), which is not of unit length, so changing the lift
  // also changes the vector's size.
  push->dir = Vector3(-side, t.lift, 0.5f);
  push->force = t.force;
  for (float z : {-0.7f, 0.7f})
    engine::AddPart(root->transform(), "Arrow", PrimitiveType::Cone, Vector3(side * -0.4f, 0.01f, z), Vector3(0.8f, 0.04f, 0.6f), p.arrow,
                    Vector3(90, 0, side * 90));
}

void Checkpoint(Transform* map, const Palette& p, float z) {
  // Tall enough to catch a runner flying over it from a pad; the revive spot is its foot.
  Volume("Checkpoint", "Respawn", map, Vector3(0, 0.05f, z), Vector3(kHalfWidth * 2, 9, 0.8f), Vector3(0, 4.5f, 0));
  // The strip's top is 0.02 above the deck; level with it, the two surfaces would flicker against
  // each other.
  engine::AddPart(map, "CheckLine", PrimitiveType::Cube, Vector3(0, 0.01f, z), Vector3(kHalfWidth * 2, 0.02f, 0.6f), p.check);
  for (float side : {-1.0f, 1.0f}) {
    engine::AddPart(map, "FlagPole", PrimitiveType::Cylinder, Vector3(side * (kHalfWidth + 0.2f), 1.6f, z), Vector3(0.14f, 1.6f, 0.14f),
                    p.metal);
    engine::AddPart(map, "Flag", PrimitiveType::Cube, Vector3(side * (kHalfWidth - 0.25f), 2.75f, z), Vector3(0.8f, 0.5f, 0.04f), p.check);
  }
}

void Finish(Transform* map, const Palette& p, float z) {
  // The box spans y from 0 to 8, so a runner who crosses the line in the air is caught too. The
  // tag is spelled Finishs, and code that compares it has to use the same spelling.
  Volume("Finish", "Finishs", map, Vector3(0, 1, z), Vector3(kHalfWidth * 2, 8, 0.6f), Vector3(0, 3, 0));
  engine::AddPart(map, "FinishLine", PrimitiveType::Cube, Vector3(0, 0.01f, z), Vector3(kHalfWidth * 2, 0.02f, 1.0f), p.finish);
  for (float side : {-1.0f, 1.0f})
    engine::AddPart(map, "ArchPost", PrimitiveType::Cube, Vector3(side * (kHalfWidth + 0.3f), 2.4f, z), Vector3(0.6f, 4.8f, 0.6f), p.curb);
  engine::AddPart(map, "Banner", PrimitiveType::Cube, Vector3(0, 4.5f, z), Vector3(kHalfWidth * 2 + 1.2f, 0.9f, 0.3f), p.finish);
  GameObject* label = GameObject::Create("FinishText", map);
  // The banner is 0.3 deep, so its near side is at z - 0.15; the text sits 0.05 in front of that,
  // on the side the runners come from.
  label->transform()->SetLocalPosition(Vector3(0, 4.5f, z - 0.2f));
  auto* text = label->AddComponent<engine::WorldText>("FINISH", 14, Color(1, 0.95f, 0.3f));
  text->bold = true;
  // Keeps the word flat against the banner instead of turning towards the camera.
  text->faceCamera = false;
}

// The giant doll head on its island beyond the finish.
void DollHead(Transform* map, const Palette& p, float z) {
  // The head rises out of its island, low enough to look over the finish at the winner.
  engine::AddPart(map, "HeadIsland", PrimitiveType::Cylinder, Vector3(0, -1.5f, z), Vector3(12, 1.6f, 10), p.grass);
  engine::AddPart(map, "Collar", PrimitiveType::Cylinder, Vector3(0, -0.2f, z), Vector3(7.4f, 0.5f, 7.4f), p.dress);
  // The watching component turns this object, so everything that belongs to the face is its child,
  // with the features on the +z side that LookAt aims at the player. Collar and island hang from
  // the map and stay still.
  GameObject* head = GameObject::Create("DollHead", map);
  head->transform()->SetLocalPosition(Vector3(0, 3.4f, z));
  head->AddComponent<craft_tamsa_head>();
  Transform* h = head->transform();
  engine::AddPart(h, "Face", PrimitiveType::Sphere, Vector3::zero, Vector3(8, 8.4f, 8), p.skin);
  engine::AddPart(h, "HairCap", PrimitiveType::Sphere, Vector3(0, 0.9f, -0.5f), Vector3(8.5f, 7.8f, 8.2f), p.hair);
  for (float side : {-1.0f, 1.0f}) {
    engine::AddPart(h, "Bun", PrimitiveType::Sphere, Vector3(side * 3.6f, 2.8f, -0.6f), Vector3(2.6f, 2.6f, 2.6f), p.hair);
    engine::AddPart(h, "EyeWhite", PrimitiveType::Sphere, Vector3(side * 1.35f, 0.5f, 3.55f), Vector3(1.6f, 1.7f, 0.8f), p.eyeWhite);
    engine::AddPart(h, "Pupil", PrimitiveType::Sphere, Vector3(side * 1.35f, 0.45f, 3.9f), Vector3(0.9f, 1.0f, 0.4f), p.eyeBlack);
    engine::AddPart(h, "Cheek", PrimitiveType::Sphere, Vector3(side * 2.2f, -0.9f, 3.25f), Vector3(1.2f, 0.7f, 0.4f), p.cheek);
  }
  engine::AddPart(h, "Fringe", PrimitiveType::Cube, Vector3(0, 2.7f, 3.0f), Vector3(5.6f, 1.1f, 1.4f), p.hair, Vector3(-20, 0, 0));
  engine::AddPart(h, "Mouth", PrimitiveType::Sphere, Vector3(0, -1.6f, 3.6f), Vector3(1.2f, 0.45f, 0.4f), p.lips);
}

// Two old cannons guarding the head's island.
void Cannons(Transform* map, const Palette& p, float z) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject* c = GameObject::Create("Cannon", map);
    c->AddComponent<Craft_Cannon>();
    c->transform()->SetLocalPosition(Vector3(side * 4.2f, -0.2f, z));
    // The sign follows the side, so the two cannons mirror each other about x = 0.
    c->transform()->SetLocalEulerAngles(Vector3(0, side * -25, 0));
    engine::AddPart(c->transform(), "Barrel", PrimitiveType::Cylinder, Vector3(0, 0.7f, -0.2f), Vector3(0.6f, 1.0f, 0.6f), p.eyeBlack,
                    Vector3(-70, 0, 0));
    for (float w : {-1.0f, 1.0f})
      engine::AddPart(c->transform(), "Wheel", PrimitiveType::Cylinder, Vector3(w * 0.45f, 0.35f, 0), Vector3(0.7f, 0.08f, 0.7f), p.buoy,
                      Vector3(0, 0, 90));
  }
}

void Dressing(Transform* map, const Palette& p, float length) {
  // Buoys and rocks in the water on both sides, so the course reads at speed.
  for (float z = 8; z < length; z += 18) {
    for (float side : {-1.0f, 1.0f}) {
      // The distance from the middle wanders between 9 and 13, well clear of the deck's 3.5, and
      // rocks go 1.3 times further out. It comes from a sine of z rather than a random number, so
      // a course is dressed the same way every time.
      const float x = side * (9 + 4 * std::fabs(std::sin(z * 0.37f)));
      // Steps of 18 from z = 8 give 0, 1, 2 and so on after the cast, so rocks and buoys take
      // turns, beginning with rocks.
      if (static_cast<int>(z / 18) % 2)
        engine::AddPart(map, "Buoy", PrimitiveType::Sphere, Vector3(x, -3.2f, z + side * 4), Vector3(1.4f, 1.6f, 1.4f), p.buoy);
      else
        engine::AddPart(map, "Rock", PrimitiveType::HexPrism, Vector3(x * 1.3f, -3.0f, z), Vector3(3.5f, 1.4f, 3.0f), p.rock);
    }
  }
}

// A bot runner in one of the show's bright tracksuits.
GameObject* BuildBot() {
  static const Color cloth[] = {Color(0.16f, 0.62f, 0.55f), Color(0.98f, 0.45f, 0.62f), Color(0.30f, 0.55f, 0.98f),
                                Color(0.98f, 0.72f, 0.18f), Color(0.62f, 0.40f, 0.92f), Color(0.35f, 0.80f, 0.35f)};
  static const Color skins[] = {Color(1.0f, 0.82f, 0.68f), Color(0.86f, 0.64f, 0.48f), Color(0.62f, 0.44f, 0.32f)};
  static const Color hairs[] = {Color(0.1f, 0.08f, 0.07f), Color(0.45f, 0.28f, 0.14f), Color(0.92f, 0.78f, 0.40f)};
  GameObject* root = GameObject::Create("Bot");
  root->layer = Craft_Character::kRunnerLayer;
  auto* cc = root->AddComponent<engine::CharacterController>();
  // A capsule 1.8 high centred at 0.9 has its foot at the object's origin, so a bot placed at y =
  // 0 stands on the deck. The player uses the same figures.
  cc->SetCenter(Vector3(0, 0.9f, 0));
  cc->SetRadius(0.35f);
  cc->SetHeight(1.8f);
  auto* bot = root->AddComponent<Craft_BotControl>();
  bot->controller = cc;
  bot->groundMask = 1 << kGroundLayer;
  engine::HumanoidLook look;
  look.name = "Model";
  // The upper bounds 6, 3 and 3 are the lengths of the colour tables above. A colour added to a
  // table is not picked until its bound grows, and removing one without lowering the bound would
  // read past the end.
  look.cloth = cloth[engine::Random::RangeExclusive(0, 6)];
  look.skin = skins[engine::Random::RangeExclusive(0, 3)];
  look.hair = hairs[engine::Random::RangeExclusive(0, 3)];
  look.hairStyle = engine::Random::RangeExclusive(0, engine::Humanoid::kHairStyles);
  look.bodyStyle = engine::Random::RangeExclusive(0, engine::Humanoid::kBodyStyles);
  look.ragdoll = false;
  engine::Humanoid* h = engine::Humanoid::Build(root->transform(), look);
  // The controller goes on first, since IsIdle is one of the flags it defines.
  h->animator()->SetController(RunnerController());
  h->animator()->SetBool("IsIdle", true);
  bot->anim = h->animator();
  bot->tran_Rotate = h->transform();
  GameObject* ground = GameObject::Create("GroundCheck", root->transform());
  ground->transform()->SetLocalPosition(Vector3(0, 0.15f, 0));
  bot->groundCheck = ground->transform();
  bot->au_Die = Sound(root, "au_Die", "runner_knocked_out");
  bot->au_Fall = Sound(root, "au_Fall", "falling_whistle");
  // Quieter than the player's 0.6, as a course has between 10 and 14 bots whose steps can sound
  // together.
  bot->au_StepFoot = Sound(root, "au_StepFoot", "run_steps_noise", true, false, 0.25f);
  bot->au_Shoot = Sound(root, "au_Shoot", "gun_shot_hit");
  return root;
}

// One course: islands joined by pads over the water, its traps, checkpoints, the finish, the
// head, and its crowd of bots around the start.
GameObject* BuildCourse(const CourseLayout& c, const engine::Prefab& bot) {
  // Each course makes its own palette. It runs inside a prefab's closure, possibly long after the
  // palette in BuildScene has gone out of scope.
  const Palette p = MakePalette();
  GameObject* map = GameObject::Create(c.name);
  Transform* m = map->transform();
  for (std::size_t i = 0; i < c.islands.size(); ++i) {
    Island(m, p, c.islands[i].z0, c.islands[i].z1, static_cast<int>(i));
    // Every island but the last gets a pad, 1 before its end: an island ending at z = 22 has it at
    // 21, facing the gap to the next.
    if (i + 1 < c.islands.size()) Pad(m, p, c.islands[i].z1 - 1.0f);
  }
  for (const Trap& t : c.traps) {
    // There is no default case, so a new Trap::Kind builds nothing until it is given a case here.
    switch (t.kind) {
      case Trap::Kind::Bar: Bar(m, p, t); break;
      case Trap::Kind::Saw: Saw(m, p, t); break;
      case Trap::Kind::Pusher: Pusher(m, p, t); break;
    }
  }
  for (float z : c.checkpoints) Checkpoint(m, p, z);
  Finish(m, p, c.finishZ);
  // What lies beyond the course is placed from the last island's end, so the list must not be
  // empty. For an end at 134 the head stands at 146 and the cannons at 142, and the water's kill
  // box runs from z = -40 to 174.
  DollHead(m, p, c.islands.back().z1 + 12);
  Cannons(m, p, c.islands.back().z1 + 8);
  Dressing(m, p, c.islands.back().z1);
  // The water kills: under every gap and off every edge.
  Volume("Water", "DieBox", m, Vector3(0, -3.5f, c.islands.back().z1 / 2), Vector3(80, 1, c.islands.back().z1 + 80));
  // The bots hang from the course's root, so they move and go away with it, and their places are
  // read in its local space.
  GameObject* crowd = GameObject::Create("Bots", m);
  for (std::size_t i = 0; i < c.bots.size(); ++i) {
    GameObject* b = engine::Instantiate(bot, crowd->transform());
    b->name = "Bot_" + std::to_string(i);
    b->transform()->SetLocalPosition(c.bots[i]);
  }
  return map;
}

// ---- The player and the scene ----

Craft_PlayerController* BuildPlayer(const Palette& p) {
  GameObject* root = GameObject::Create("Player");
  root->layer = Craft_Character::kRunnerLayer;
  auto* cc = root->AddComponent<engine::CharacterController>();
  cc->SetCenter(Vector3(0, 0.9f, 0));
  cc->SetRadius(0.35f);
  cc->SetHeight(1.8f);
  auto* player = root->AddComponent<Craft_PlayerController>();
  player->controller = cc;
  player->groundMask = 1 << kGroundLayer;
  player->speed = 10;
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = true;
  o.isAddOutline = true;
  o.yaw = 0;
  // The fields that depend on the model are filled from the callback, because that is where its
  // humanoid is handed over. The lambda captures player by reference, so it has to run before this
  // function returns.
  meta::BuildCharacter(root->transform(), o, [&](meta::Character& c) {
    c.humanoid->animator()->SetController(RunnerController());
    c.humanoid->animator()->SetBool("IsIdle", true);
    player->anim = c.humanoid->animator();
    player->tran_Rotate = c.humanoid->transform();
    player->transHead = c.humanoid->skeleton()->GetBone(engine::HumanBone::Head);
  });
  GameObject* ground = GameObject::Create("GroundCheck", root->transform());
  ground->transform()->SetLocalPosition(Vector3(0, 0.15f, 0));
  player->groundCheck = ground->transform();
  // A child of the root and not of the model, so the ring stays flat on the ground when
  // tran_Rotate turns the body.
  GameObject* marker = engine::AddPartGroup(root->transform(), "TargetObj");
  engine::AddPart(marker->transform(), "Ring", PrimitiveType::Cylinder, Vector3(0, 0.03f, 0), Vector3(1.3f, 0.01f, 1.3f), p.marker);
  player->TargetObj = marker;
  player->au_StepFoot = Sound(root, "au_StepFoot", "run_steps_noise", true, false, 0.6f);
  player->au_Shoot = Sound(root, "au_Shoot", "gun_shot_hit");
  return player;
}

GameObject* BuildBlood() {
  GameObject* go = GameObject::Create("EfxBlood");
  shell::AddBurst(go, {.count = 30, .lifetime = {0.5f, 0.9f}, .speed = {2.5f, 5.5f}, .size = {0.1f, 0.22f},
                       .color = Color(0.80f, 0.02f, 0.05f), .gravity = 1, .shapeAngle = 60, .maxParticles = 40});
  go->transform()->SetEulerAngles(Vector3(-90, 0, 0));
  // The effect arranges its own removal, so whoever spawns it need not. Two seconds outlast the
  // longest particle life of 0.9.
  engine::Destroy(go, 2);
  return go;
}

void BuildKit(GameObject* host) {
  auto* sound = host->AddComponent<arena::Move_SoundController>();
  // Fills in the clip and leaves the other settings of SoundInfor at their defaults.
  auto rec = [](const char* clip) {
    arena::SoundInfor s;
    s.Clip = engine::AudioClip::Load(clip);
    return s;
  };
  sound->btnClick = rec("button_click_pop");
  sound->timeDown = rec("countdown_last_ten_tick");
  sound->pDie = rec("runner_knocked_out");
  sound->jump = rec("jump_pad_boing");
  sound->fall = rec("falling_whistle");
  sound->victory = rec("victory_fanfare");
  host->AddComponent<arena::Move_TouchRotateSingle>();
}

void BuildInterface(shell::MiniGameScene& s, Craft_GameManager* gm) {
  Transform* ui = s.ui;
  // The clock.
  GameObject* time = shell::MakeRect("TimeObj", ui, Vector2(0, -150), Vector2(380, 140), Vector2(0.5f, 1));
  auto* timeGroup = time->AddComponent<engine::ui::CanvasGroup>();
  // The clock is for reading only; this lets touches over it through to what lies behind.
  timeGroup->blocksRaycasts = false;
  auto* panel = shell::MakePanel("Panel", time->transform(), Vector2(0, 0), Vector2(380, 140), Color(0.12f, 0.12f, 0.18f, 0.85f),
                                 "ui_pill");
  // The text agrees with the timeValue of 40 set in BuildScene; change the two together, or the
  // clock opens on the wrong time.
  gm->txtTime = shell::MakeLabel("txtTime", panel->transform(), "00:40", 84, shell::palette::white, Vector2(0, 2), Vector2(360, 130));
  gm->TimeObj = timeGroup;
  // The start overlay: a touch anywhere starts the run.
  GameObject* tut = shell::MakeLayer("TutObj", ui);
  gm->TutObj = tut->AddComponent<engine::ui::CanvasGroup>();
  // The image gives the layer a surface for a touch to land on, over the whole screen, so
  // TapToStart hears it; the faint tint also dims the view slightly.
  auto* catcher = tut->AddComponent<engine::ui::Image>();
  catcher->color = Color(0, 0, 0, 0.12f);
  tut->AddComponent<TapToStart>()->gm = gm;
  auto* pill = shell::MakePanel("Hint", tut->transform(), Vector2(0, 520), Vector2(760, 150), shell::palette::white, "ui_pill",
                                Vector2(0.5f, 0));
  shell::MakeLabel("Text", pill->transform(), "HOLD TO RUN", 76, shell::palette::ink, Vector2(0, 2), Vector2(740, 140));
  auto* sub = shell::MakeLabel("Sub", tut->transform(), "Drag to steer - reach the finish!", 46, shell::palette::white,
                               Vector2(0, 400), Vector2(900, 80), true, Vector2(0.5f, 0));
  (void)sub;
  auto* finger = shell::MakePanel("Finger", tut->transform(), Vector2(300, 330), Vector2(120, 120), shell::palette::yellow, "ui_circle",
                                  Vector2(0.5f, 0));
  auto* pulse = shell::PanelObject(finger)->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(0.8f, 0.8f, 1);
  pulse->duration = 0.45f;
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  pulse->playOnEnable = true;
}

}  // namespace

void BuildScene() {
  engine::Layers::Set(kGroundLayer, "Ground");
  // A negative result means the name is not registered yet. A Character layer that already exists
  // is left as it is.
  if (engine::LayerMask::NameToLayer("Character") < 0) engine::Layers::Set(Craft_Character::kRunnerLayer, "Character");
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::Quelmar_ios, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  // Stays open until the function returns, so everything created below falls within one batch.
  engine::BatchScope batch(world);

  const Palette p = MakePalette();
  GameObject* game = GameObject::Create("Craft_GameManager");
  auto* gm = game->AddComponent<Craft_GameManager>();
  gm->timeValue = 40;
  BuildKit(game);

  GameObject* fall = GameObject::Create("fallCheck");
  // Sits between the deck's top at 0 and the top of the kill box at -3, so a falling runner passes
  // this height before reaching the water.
  fall->transform()->SetPosition(Vector3(0, -1.2f, 0));
  gm->fallCheck = fall->transform();
  gm->EfxBlood = engine::Prefab("EfxBlood", BuildBlood);
  gm->botPrefab = engine::Prefab("Bot", BuildBot);
  gm->transSpawn = GameObject::Create("transSpawn")->transform();
  for (const CourseLayout& c : Courses()) {
    engine::Prefab bot = gm->botPrefab;
    // The layout and the bot prefab are captured by value, so the closure stays valid after the
    // loop and this function have ended. The order in lstMaps is that of Courses().
    gm->lstMaps.push_back(engine::Prefab(c.name, [c, bot] { return BuildCourse(c, bot); }));
  }
  GameObject* mount = GameObject::Create("transMap");
  GameObject::Create("Map_Placeholder", mount->transform());
  gm->transMap = mount->transform();

  // Water to the horizon and the sun.
  engine::AddPart(nullptr, "Water", PrimitiveType::Plane, Vector3(0, -3.4f, 80), Vector3(40, 1, 60), p.water);
  shell::MakeSun();

  Craft_PlayerController* player = BuildPlayer(p);

  GameObject* rig = GameObject::Create("CameraRig");
  auto* follow = rig->AddComponent<CameraRig>();
  follow->target = player->transform();
  auto* camera = shell::MakeCamera(Vector3::zero, Vector3::forward, Color(0.55f, 0.82f, 1.0f), 60);
  // Far enough to show the doll head from the start: on the longest course, ending at 166, it
  // stands at z = 178.
  camera->farClipPlane = 260;
  // Passing false keeps the local pose, so the camera sits at the rig's origin, looking forward,
  // and is carried along with it.
  camera->transform()->SetParent(rig->transform(), false);
  camera->gameObject()->AddComponent<Craft_Camera>();

  GameObject* intro = GameObject::Create("AnimStart");
  intro->AddComponent<Craft_AnimStart>()->gameManager = gm;

  // Comes after the manager is made, because the clock's text, the overlay and the touch handler
  // are all tied to gm here.
  BuildInterface(s, gm);
}

}  // namespace runner
