/*
 * Builds two worlds from primitives and wires their behaviours together. BuildScene makes the
 * table, the four gift boxes, the ending's figures and the interface, then hands the references to
 * the camera, which later switches on the play's objects left inactive here. BuildLobbyScene makes
 * the walk-in lobby, the six set-ups it can be swapped for and the direct start. Both get their
 * candies from BuildCandy. Object names double as animation paths and tags as game state, so the
 * strings here must agree with the clips and with the tests in the other classes.
 */
#include "minigames/candy/scenes/CandyScene.h"

#include <array>
#include <string>

#include "core/helpers/TouchRotateSingle.h"
#include "core/hub/Form_GamePlay.h"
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
#include "engine/physics/Collider.h"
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
#include "meta/scenes/CharacterBuilder.h"
#include "minigames/candy/CameraFollow.h"
#include "minigames/candy/CameraMoving.h"
#include "minigames/candy/CandyCracks.h"
#include "minigames/candy/CharMovement.h"
#include "minigames/candy/ChooseBox.h"
#include "minigames/candy/CountDownv2.h"
#include "minigames/candy/Dranik_GameController_TachKeo.h"
#include "minigames/candy/LoadSceneTimer.h"
#include "minigames/candy/LoadSceneTrigger.h"
#include "minigames/candy/NextScene.h"
#include "minigames/candy/RandomScene.h"
#include "minigames/candy/checkPlatform.h"
#include "minigames/candy/scenes/CandyShapes.h"
#include "minigames/candy/tackkeo_tamsa_head.h"

namespace candy {

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using shell::AddSound;
using shell::Glow;
using shell::Mat;
using shell::MaterialPtr;
using Controller = Dranik_GameController_TachKeo;

// The pieces of a template sit this far from its root, so that a candy made at a box's
// position lies in that box on the table.
const Vector3 kInner(-120, -244, 0);
// The table top is at y 0, so the room's floor and the figures stand 1.6 below it.
constexpr float kFloorY = -1.6f;

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> k;
  for (auto [t, v] : keys) k.push_back(engine::Keyframe(t, v));
  AnimationCurve c(k);
  return c;
}

// A clip channel takes three curves, one for each axis; this fills the axes that stay still.
AnimationCurve Hold(float v) { return AnimationCurve::Constant(0, 0.1f, v); }

// ---- Candy -----------------------------------------------------------------------------------

struct CandyLooks {
  MaterialPtr outer, outer2, rim, rim2, lines;
  // Indexed by shape, 0 to 5. The addresses of these materials matter as well as their colours,
  // since the controller and CandyCracks compare pointers.
  std::array<MaterialPtr, 6> full, crack1, crack2;
};

CandyLooks MakeLooks() {
  CandyLooks l;
  l.outer = Mat(Color(0.66f, 0.38f, 0.10f), "CandySugar", "dots", Vector2(7, 7), 0.07f);
  l.outer2 = Mat(Color(0.62f, 0.35f, 0.09f), "CandySugar2", "dots", Vector2(7, 7), 0.07f);
  l.rim = Mat(Color(0.50f, 0.25f, 0.05f), "CandyGroove");
  l.rim2 = Mat(Color(0.45f, 0.22f, 0.05f), "CandyGroove2");
  l.lines = Mat(Color(0.36f, 0.18f, 0.05f), "CandyCrackLines");
  const Color tints[6] = {{0.74f, 0.48f, 0.16f}, {0.76f, 0.46f, 0.15f}, {0.72f, 0.50f, 0.19f},
                          {0.75f, 0.47f, 0.13f}, {0.77f, 0.45f, 0.17f}, {0.73f, 0.49f, 0.16f}};
  for (std::size_t k = 0; k < 6; ++k) {
    const Color c = tints[k];
    l.full[k] = Mat(c, "CandyShape", "dots", Vector2(5, 5), 0.04f);
    // Each crack look darkens the shape's own tint and takes more from green and blue than from
    // red: (0.74, 0.48, 0.16) becomes about (0.69, 0.40, 0.12) here and (0.65, 0.32, 0.09) for the
    // second crack.
    l.crack1[k] = Mat(Color(c.r * 0.93f, c.g * 0.84f, c.b * 0.78f), "CandyShapeCrack1", "dots", Vector2(5, 5), 0.06f);
    l.crack2[k] = Mat(Color(c.r * 0.88f, c.g * 0.66f, c.b * 0.55f), "CandyShapeCrack2", "dots", Vector2(5, 5), 0.08f);
  }
  return l;
}

// Makes one part of the candy: the tag decides how a tap on it is judged, and one mesh serves both
// the drawing and the hit test. The object is placed at the piece's own middle, so each piece can
// move and turn apart from the rest.
GameObject* Piece(Transform* parent, const std::string& name, const char* tag, const CandyPiece& p, const MaterialPtr& m) {
  GameObject* go = GameObject::Create(name, parent);
  go->tag = tag;
  go->transform()->SetLocalPosition(kInner + p.middle);
  go->AddComponent<engine::MeshRenderer>(p.mesh)->SetSharedMaterial(m);
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Gravity and contacts leave the piece alone until the controller makes the body dynamic.
  body->SetIsKinematic(true);
  auto* collider = go->AddComponent<engine::MeshCollider>();
  collider->SetMesh(p.mesh->vertices(), p.mesh->triangles());
  return go;
}

// The shape has to be the first child, because the controller finds it with GetChild(0). Rim and
// outer pieces follow, and the crack lines hang under the shape so that they go wherever it goes.
GameObject* BuildCandy(int shape, const CandyLooks& looks) {
  const CandyGeometry& g = CandyShape(shape);
  GameObject* root = GameObject::Create("Candy_" + std::to_string(shape));
  Transform* t = root->transform();
  GameObject* inside = Piece(t, "InSide", "inSide", g.shape, looks.full[static_cast<std::size_t>(shape)]);
  auto* cracks = inside->AddComponent<CandyCracks>();
  for (int k = 0; k < 2; ++k) {
    GameObject* lines = GameObject::Create(k ? "Cracks2" : "Cracks1", inside->transform());
    lines->AddComponent<engine::MeshRenderer>(k ? g.cracks2 : g.cracks1)->SetSharedMaterial(looks.lines);
    lines->SetActive(false);
    (k ? cracks->lines2 : cracks->lines1) = lines;
  }
  // CandyCracks compares these addresses with the renderer's material, so an equal-looking copy
  // would not show the lines.
  cracks->look1 = looks.crack1[static_cast<std::size_t>(shape)].get();
  cracks->look2 = looks.crack2[static_cast<std::size_t>(shape)].get();
  // Neighbouring pieces in two shades, so the disc reads as pieces that will snap apart.
  for (std::size_t i = 0; i < g.rim.size(); ++i)
    Piece(t, "Vien_" + std::to_string(i), "vien", g.rim[i], i % 2 ? looks.rim2 : looks.rim);
  for (std::size_t i = 0; i < g.outer.size(); ++i)
    Piece(t, "Out_" + std::to_string(i), "out", g.outer[i], i % 2 ? looks.outer2 : looks.outer);
  return root;
}

// The templates and the controller must share the shape's looks, so both come from one set.
void SetUpCandies(Controller* c, std::array<engine::Prefab, 6>& templates) {
  // Every template's factory holds a share of the set, so the materials outlive this function and
  // last as long as the templates do.
  auto looks = std::make_shared<CandyLooks>(MakeLooks());
  for (int k = 0; k < 6; ++k)
    templates[static_cast<std::size_t>(k)] =
        engine::Prefab("Candy_" + std::to_string(k), [k, looks] { return BuildCandy(k, *looks); });
  c->full = looks->full;
  c->crack1 = looks->crack1;
  c->crack2 = looks->crack2;
}

// ---- The room, the table and the boxes ---------------------------------------------------------

void BuildRoom() {
  GameObject* room = GameObject::Create("Room");
  Transform* r = room->transform();
  auto floor = Mat(Color(0.86f, 0.42f, 0.60f), "Floor", "checker", Vector2(14, 50), 0.5f);
  floor->patternColor = Color(0.98f, 0.90f, 0.93f, 1);
  // The centre lies half the slab's 0.2 thickness below kFloorY, which puts the upper face exactly
  // on it.
  engine::AddPart(r, "Floor", PrimitiveType::Cube, Vector3(1.5f, kFloorY - 0.1f, -36), Vector3(14, 0.2f, 100), floor);
  auto runner = Mat(Color(0.70f, 0.08f, 0.18f), "Runner", "stripes", Vector2(1, 40), 0.18f);
  // Its underside touches the floor and its top is 0.02 higher, so the two upper faces do not
  // flicker against each other. It is centred on x -1.5, where the camera starts.
  engine::AddPart(r, "Runner", PrimitiveType::Cube, Vector3(-1.5f, kFloorY + 0.01f, -40), Vector3(2.2f, 0.02f, 70), runner);
  auto wall = Mat(Color(0.45f, 0.70f, 0.90f), "Wall", "stripes", Vector2(60, 1), 0.5f);
  wall->patternColor = Color(0.96f, 0.97f, 1.0f, 1);
  for (float x : {-5.5f, 8.5f})
    engine::AddPart(r, "Wall", PrimitiveType::Cube, Vector3(x, 3, -36), Vector3(0.4f, 10, 100), wall);
  engine::AddPart(r, "BackWall", PrimitiveType::Cube, Vector3(1.5f, 3, 9), Vector3(14, 10, 0.4f), wall);
  // Giant sweets along the way in: lollipops and striped canes either side of the carpet.
  const MaterialPtr swirls[3] = {Mat(Color(0.95f, 0.25f, 0.35f), "Lolly1", "stripes", Vector2(6, 1), 0.5f),
                                 Mat(Color(0.30f, 0.60f, 0.95f), "Lolly2", "stripes", Vector2(6, 1), 0.5f),
                                 Mat(Color(0.40f, 0.78f, 0.30f), "Lolly3", "stripes", Vector2(6, 1), 0.5f)};
  for (auto& s : swirls) s->patternColor = Color(1, 1, 1, 1);
  auto stick = Mat(Color(0.98f, 0.97f, 0.94f), "Stick");
  auto cane = Mat(Color(0.95f, 0.15f, 0.20f), "Cane", "stripes", Vector2(1, 10), 0.6f);
  cane->patternColor = Color(1, 1, 1, 1);
  int n = 0;
  // Eight rows, from z -76 to -20; the next step would land on -12, which the test shuts out.
  for (float z = -76; z < -12; z += 8, ++n) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side < 0 ? -3.3f : 0.3f;
      // Row and side together decide the sweet: row 0 has a cane on the left and a lollipop on the
      // right, row 1 the reverse.
      if ((n + (side > 0 ? 1 : 0)) % 2) {
        // The colour moves on every second row and differs by side: row 0 right takes swirls[1],
        // row 1 left swirls[0], row 2 right swirls[2].
        const MaterialPtr& m = swirls[(n / 2 + (side > 0 ? 1 : 0)) % 3];
        engine::AddPart(r, "Stick", PrimitiveType::Cylinder, Vector3(x, kFloorY + 1.1f, z), Vector3(0.14f, 1.1f, 0.14f), stick);
        engine::AddPart(r, "Lolly", PrimitiveType::Cylinder, Vector3(x, kFloorY + 2.7f, z), Vector3(1.6f, 0.1f, 1.6f), m,
                        Vector3(90, 0, 0));
      } else {
        engine::AddPart(r, "Cane", PrimitiveType::Cylinder, Vector3(x, kFloorY + 1.2f, z), Vector3(0.22f, 1.2f, 0.22f), cane);
        engine::AddPart(r, "Crook", PrimitiveType::Capsule, Vector3(x + side * 0.3f, kFloorY + 2.45f, z),
                        Vector3(0.22f, 0.35f, 0.22f), cane, Vector3(0, 0, 90));
      }
    }
  }
}

void BuildTable() {
  GameObject* table = GameObject::Create("Table");
  Transform* t = table->transform();
  auto wood = Mat(Color(0.62f, 0.38f, 0.22f), "TableWood", "stripes", Vector2(1, 14), 0.08f);
  auto cloth = Mat(Color(0.93f, 0.86f, 0.62f), "TableCloth", "grid", Vector2(12, 11), 0.18f);
  // The upper face comes out at y 0, where the boxes stand, and the centre (1.5, -1.25) is the
  // middle of the four boxes.
  engine::AddPart(t, "Top", PrimitiveType::Cube, Vector3(1.5f, -0.12f, -1.25f), Vector3(7.4f, 0.24f, 6.6f), wood);
  engine::AddPart(t, "Cloth", PrimitiveType::Cube, Vector3(1.5f, 0.005f, -1.25f), Vector3(6.6f, 0.01f, 5.8f), cloth);
  // Each leg is 1.6 long and centred at -0.92, so it reaches from y -0.12, inside the 0.24 thick
  // top, to -1.72, just under the floor's surface. No gap shows at either end.
  for (float x : {-1.9f, 4.9f})
    for (float z : {-4.2f, 1.7f})
      engine::AddPart(t, "Leg", PrimitiveType::Cube, Vector3(x, (kFloorY - 0.24f) / 2, z), Vector3(0.3f, -kFloorY, 0.3f), wood);
  // The warm pool of the lamp above.
  auto pool = Material::Create(Color(1.0f, 0.95f, 0.7f, 0.18f), "LampPool");
  pool->emission = Color(0.3f, 0.25f, 0.1f);
  // A thin see-through disc set above the cloth, whose surface is at 0.01; at the same height the
  // two would flicker.
  engine::AddPart(t, "LampPool", PrimitiveType::Cylinder, Vector3(1.5f, 0.015f, -1.25f), Vector3(6.2f, 0.005f, 5.2f), pool);
}

// The same objects in the groupings their users need: entries for ChooseBox, which expects boxes
// at even places, boxes for the countdown, which indexes by box number less one, and markers for
// the camera to hide.
struct Boxes {
  std::vector<engine::Ref<GameObject>> entries;  // box, lid, box, lid...
  std::vector<engine::Ref<GameObject>> boxes;
  std::vector<engine::Ref<GameObject>> markers;
};

std::shared_ptr<const engine::AnimatorController> BoxController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("openBox");
    auto& l = c->AddLayer("Base Layer");
    // No clip plays here, so ChooseBox's tween is free to tip and turn the box.
    l.AddState("Closed", nullptr);
    // The first key continues from where ChooseBox's tween ends, at (-20, 180, 0), so the box
    // levels out in 0.3 seconds without a jump.
    auto open = std::make_shared<engine::PropertyClip>("Open", 0.6f, false);
    // The box settles level under the candy and its tissue paper folds open.
    open->LocalEulerAngles("", Keys({{0, -20}, {0.3f, 0}}), Hold(180), Hold(0));
    // The flaps wait 0.2 seconds and then swing 125 degrees in 0.4, with opposite signs because
    // they hinge on opposite walls.
    open->LocalEulerAngles("FlapL", Hold(0), Hold(0), Keys({{0, 0}, {0.2f, 0}, {0.6f, 125}}));
    open->LocalEulerAngles("FlapR", Hold(0), Hold(0), Keys({{0, 0}, {0.2f, 0}, {0.6f, -125}}));
    l.AddState("Open", open);
    l.AddTransition("Closed", "Open").If("openBox").Duration(0);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

Boxes BuildBoxes() {
  Boxes out;
  const Color paper[4] = {{0.90f, 0.18f, 0.25f}, {0.20f, 0.50f, 0.92f}, {0.20f, 0.70f, 0.40f}, {0.62f, 0.32f, 0.85f}};
  // These spots are repeated in BoxPosition, with the template offset added, and in CameraMoving's
  // Box1Pos to Box4Pos; moving a box means changing all three. Box 4 is (3, 0, -2.5) here, (123,
  // 244.5, -2.5) there and (3, 3.2, -2.5) for the camera.
  const Vector3 at[4] = {{0, 0, 0}, {3, 0, 0}, {0, 0, -2.5f}, {3, 0, -2.5f}};
  auto ribbon = Mat(Color(1.0f, 0.82f, 0.20f), "Ribbon");
  ribbon->emission = Color(0.12f, 0.09f, 0.0f);
  auto inner = Mat(Color(0.45f, 0.08f, 0.16f), "BoxInside");
  auto tissue = Mat(Color(1.0f, 0.80f, 0.88f), "Tissue", "dots", Vector2(3, 3), 0.06f);
  auto bed = Mat(Color(0.55f, 0.10f, 0.20f), "TissueBed", "dots", Vector2(4, 4), 0.12f);
  auto tag = Mat(Color(1, 1, 1), "Tag");
  GameObject* all = GameObject::Create("Boxes");
  // Boxes 1.9 wide at centres 3 and 2.5 apart leave gaps of 1.1 and 0.6.
  constexpr float W = 1.9f, H = 0.62f, T = 0.06f;
  for (int i = 0; i < 4; ++i) {
    auto face = Mat(paper[i], "GiftPaper", "dots", Vector2(5, 3), 0.18f);
    face->patternColor = Color(1, 1, 1, 0.0f);
    GameObject* box = GameObject::Create("Box" + std::to_string(i + 1), all->transform());
    box->tag = "box" + std::to_string(i + 1);
    box->transform()->SetLocalPosition(at[i]);
    auto* hitBox = box->AddComponent<engine::BoxCollider>();
    // Below the candy's level, so that once the candy lies in the box a tap reaches the candy.
    hitBox->SetCenter(Vector3(0, 0.22f, 0));
    // The top of the volume is at 0.22 + 0.22 = 0.44, while the candy is placed at 0.5.
    hitBox->SetSize(Vector3(W, 0.44f, W));
    Transform* b = box->transform();
    engine::AddPart(b, "Bottom", PrimitiveType::Cube, Vector3(0, T / 2, 0), Vector3(W, T, W), inner);
    engine::AddPart(b, "Bed", PrimitiveType::Cube, Vector3(0, 0.42f, 0), Vector3(W - 2 * T, 0.04f, W - 2 * T), bed);
    for (float s : {-1.0f, 1.0f}) {
      engine::AddPart(b, "Wall", PrimitiveType::Cube, Vector3(s * (W - T) / 2, H / 2, 0), Vector3(T, H, W), face);
      // Shorter by two wall thicknesses, 1.78, to fit between the side walls without sharing their
      // corners.
      engine::AddPart(b, "Wall", PrimitiveType::Cube, Vector3(0, H / 2, s * (W - T) / 2), Vector3(W - 2 * T, H, T), face);
      // Half its 0.01 thickness beyond the wall, so the ribbon lies on the outer face at 0.95 and
      // does not sink into it.
      engine::AddPart(b, "Band", PrimitiveType::Cube, Vector3(s * (W / 2 + 0.005f), H / 2, 0), Vector3(0.01f, H, 0.22f), ribbon);
      engine::AddPart(b, "Band", PrimitiveType::Cube, Vector3(0, H / 2, s * (W / 2 + 0.005f)), Vector3(0.22f, H, 0.01f), ribbon);
      // Tissue paper over the candy, hinged at the side walls, folded open by the box's animator.
      GameObject* hinge = engine::AddPartGroup(b, s < 0 ? "FlapL" : "FlapR", Vector3(s * (W / 2 - T), H - 0.02f, 0));
      // The group stands at the hinge, 0.89 from the middle, and the 0.89 wide sheet is shifted
      // inwards by half its width, 0.445. Its inner edge then reaches the box's centre, where both
      // sheets meet, and turning the group swings the sheet about its outer edge.
      engine::AddPart(hinge->transform(), "Sheet", PrimitiveType::Cube, Vector3(-s * (W / 4 - T / 2), 0, 0),
                      Vector3(W / 2 - T, 0.015f, W - 2 * T), tissue);
    }
    box->AddComponent<engine::Animator>()->SetController(BoxController());
    // The lid with its bow, a separate object that goes when the box is chosen.
    GameObject* lid = GameObject::Create("Lid" + std::to_string(i + 1), all->transform());
    // A sibling of the box, not a child: ChooseBox can hide it alone, and it rests at the height
    // of the walls, 0.62.
    lid->transform()->SetLocalPosition(at[i] + Vector3(0, H, 0));
    Transform* l = lid->transform();
    engine::AddPart(l, "Lid", PrimitiveType::Cube, Vector3(0, 0.08f, 0), Vector3(W + 0.08f, 0.16f, W + 0.08f), face);
    engine::AddPart(l, "Band", PrimitiveType::Cube, Vector3(0, 0.165f, 0), Vector3(W + 0.1f, 0.01f, 0.24f), ribbon);
    engine::AddPart(l, "Band", PrimitiveType::Cube, Vector3(0, 0.165f, 0), Vector3(0.24f, 0.01f, W + 0.1f), ribbon);
    engine::AddPart(l, "Loop", PrimitiveType::Sphere, Vector3(-0.26f, 0.24f, 0.05f), Vector3(0.5f, 0.16f, 0.3f), ribbon,
                    Vector3(0, 25, 20));
    engine::AddPart(l, "Loop", PrimitiveType::Sphere, Vector3(0.26f, 0.24f, 0.05f), Vector3(0.5f, 0.16f, 0.3f), ribbon,
                    Vector3(0, -25, -20));
    engine::AddPart(l, "Knot", PrimitiveType::Sphere, Vector3(0, 0.24f, 0.02f), Vector3(0.2f, 0.16f, 0.2f), ribbon);
    // Box first, then lid: ChooseBox takes entry 2 * which as the box to turn and hides everything
    // else.
    out.entries.emplace_back(box);
    out.entries.emplace_back(lid);
    out.boxes.emplace_back(box);
    // A numbered tag beside each box while the choice is open.
    GameObject* marker = GameObject::Create("Tag" + std::to_string(i + 1), all->transform());
    marker->transform()->SetLocalPosition(at[i] + Vector3(0.78f, H + 0.2f, -0.78f));
    // Box i + 1 gets i + 1 dots, centred on the marker: three dots fall at -0.09, 0 and 0.09.
    for (int d = 0; d <= i; ++d)
      engine::AddPart(marker->transform(), "Dot", PrimitiveType::Sphere,
                      Vector3(-0.09f * static_cast<float>(i) / 2 + 0.09f * static_cast<float>(d), 0.02f, 0),
                      Vector3(0.07f, 0.03f, 0.07f), tag);
    out.markers.emplace_back(marker);
  }
  return out;
}

// ---- The ending: the doll head, the plush monster, the player ------------------------------------

std::shared_ptr<const engine::AnimatorController> HeadController() {
  // No transitions join the states, so whoever drives the head must play them by name.
  auto c = std::make_shared<engine::AnimatorController>();
  auto& l = c->AddLayer("Base Layer");
  auto idle = std::make_shared<engine::PropertyClip>("Idle", 0.1f, false);
  // Below the floor, and so hidden until one of the rises is played. The clip owns the position
  // and replaces the one set in BuildHead.
  idle->LocalPosition("", Hold(1.5f), Hold(-6), Hold(4.9f));
  idle->LocalScale("Glow", Hold(0), Hold(0), Hold(0));
  l.AddState("Idle", idle);
  // Both rises share the path and the tilt; the angry one adds a shake of the head and the glow.
  for (const char* name : {"ShowTamza", "ShowGrumbo"}) {
    const bool angry = std::string(name) == "ShowGrumbo";
    auto rise = std::make_shared<engine::PropertyClip>(name, 1.2f, false);
    rise->LocalPosition("", Hold(1.5f), Keys({{0, -6}, {0.9f, -0.2f}, {1.2f, -0.5f}}), Hold(4.9f));
    rise->LocalEulerAngles("", Keys({{0, -60}, {1.2f, -80}}), Keys({{0, angry ? 30.f : 0.f}, {0.6f, angry ? -20.f : 0.f}, {1.2f, 0}}), Hold(0));
    const float glow = angry ? 1.0f : 0.0f;
    // The eyes light up between 0.8 and 1.0 seconds, when the head is nearly up; with glow 0 the
    // scale never leaves zero.
    rise->LocalScale("Glow", Keys({{0, 0}, {0.8f, 0}, {1.0f, glow}}), Keys({{0, 0}, {0.8f, 0}, {1.0f, glow}}),
                     Keys({{0, 0}, {0.8f, 0}, {1.0f, glow}}));
    l.AddState(name, rise);
  }
  return c;
}

GameObject* BuildHead() {
  GameObject* head = GameObject::Create("DollHead");
  head->transform()->SetLocalPosition(Vector3(1.5f, -6, 5.2f));
  // The face looks along +z, and a negative turn about x tips it up towards the camera overhead.
  head->transform()->SetLocalEulerAngles(Vector3(-70, 0, 0));
  Transform* h = head->transform();
  auto skin = Mat(Color(1.0f, 0.84f, 0.72f), "DollSkin");
  auto hair = Mat(Color(0.10f, 0.07f, 0.06f), "DollHair");
  auto dark = Mat(Color(0.05f, 0.05f, 0.06f), "DollEye");
  auto cheek = Mat(Color(1.0f, 0.55f, 0.60f), "DollCheek");
  auto lips = Mat(Color(0.85f, 0.20f, 0.25f), "DollLips");
  engine::AddPart(h, "Face", PrimitiveType::Sphere, Vector3(0, 0, 0), Vector3(2.6f, 2.8f, 2.5f), skin);
  engine::AddPart(h, "Hair", PrimitiveType::Sphere, Vector3(0, 0.3f, -0.5f), Vector3(2.7f, 2.7f, 2.2f), hair);
  engine::AddPart(h, "Bangs", PrimitiveType::Sphere, Vector3(0, 0.95f, 0.75f), Vector3(2.2f, 0.6f, 0.9f), hair, Vector3(-20, 0, 0));
  for (float s : {-1.0f, 1.0f}) {
    engine::AddPart(h, "Bun", PrimitiveType::Sphere, Vector3(s * 1.1f, 0.5f, -0.3f), Vector3(0.9f, 1.3f, 0.9f), hair);
    engine::AddPart(h, "Eye", PrimitiveType::Sphere, Vector3(s * 0.5f, 0.15f, 1.12f), Vector3(0.42f, 0.5f, 0.25f), dark);
    engine::AddPart(h, "Cheek", PrimitiveType::Sphere, Vector3(s * 0.75f, -0.4f, 1.0f), Vector3(0.4f, 0.22f, 0.2f), cheek);
  }
  engine::AddPart(h, "Lips", PrimitiveType::Sphere, Vector3(0, -0.6f, 1.12f), Vector3(0.45f, 0.16f, 0.15f), lips);
  // A group of its own lets the clips switch both glares by scaling one object, and its name is
  // their path.
  GameObject* glow = engine::AddPartGroup(h, "Glow");
  auto red = Glow(Color(1, 0.1f, 0.08f), "DollEyeGlow", 0.9f);
  for (float s : {-1.0f, 1.0f})
    engine::AddPart(glow->transform(), "Glare", PrimitiveType::Sphere, Vector3(s * 0.5f, 0.15f, 1.24f), Vector3(0.24f, 0.28f, 0.1f), red);
  glow->transform()->SetLocalScale(Vector3(0, 0, 0));
  return head;
}

std::shared_ptr<const engine::AnimatorController> MonsterController() {
  auto c = std::make_shared<engine::AnimatorController>();
  auto& l = c->AddLayer("Base Layer");
  // It waits out of sight beside the table, bobbing, and leaps onto the player when it strikes.
  auto idle = std::make_shared<engine::PropertyClip>("Idle", 1.2f, true);
  // The clips move the Body group and leave the root where BuildMonster puts it: -3.2 here is x
  // -4.6 in the room, left of the table's edge at -2.2.
  idle->LocalPosition("Body", Hold(-3.2f), Hold(0), Hold(0));
  idle->LocalScale("Body", Hold(1), Keys({{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}), Hold(1));
  idle->LocalEulerAngles("Jaw", Hold(0), Hold(0), Hold(0));
  l.AddState("Idle", idle);
  auto attack = std::make_shared<engine::PropertyClip>(tackkeo_tamsa_head::kAttack, 0.6f, false);
  // The leap peaks at 0.2 seconds and lands at 0.45, carrying the body from x -4.6 to 0.2, beside
  // the player at 1.6.
  attack->LocalPosition("Body", Keys({{0, -3.2f}, {0.3f, 0.6f}, {0.45f, 1.6f}, {0.6f, 1.5f}}),
                        Keys({{0, 0}, {0.2f, 1.4f}, {0.45f, 0.3f}, {0.6f, 0}}), Hold(0));
  attack->LocalScale("Body", Keys({{0, 1}, {0.4f, 1.3f}}), Keys({{0, 1}, {0.15f, 0.85f}, {0.4f, 1.25f}}),
                     Keys({{0, 1}, {0.4f, 1.3f}}));
  attack->LocalEulerAngles("Body", Hold(0), Hold(0), Keys({{0, 0}, {0.3f, -25}, {0.6f, -10}}));
  attack->LocalEulerAngles("Jaw", Keys({{0, 0}, {0.3f, 35}}), Hold(0), Hold(0));
  // The state's name is the same constant that EndScene plays, so the two cannot drift apart.
  l.AddState(tackkeo_tamsa_head::kAttack, attack);
  return c;
}

GameObject* BuildMonster() {
  GameObject* monster = GameObject::Create("Grumbo");
  // Almost the same z as the player, -6.2 against -6.4, so a leap without any z movement comes
  // down next to it.
  monster->transform()->SetLocalPosition(Vector3(-1.4f, kFloorY, -6.2f));
  GameObject* body = engine::AddPartGroup(monster->transform(), "Body");
  Transform* b = body->transform();
  auto fur = Mat(Color(0.55f, 0.30f, 0.75f), "PlushFur", "dots", Vector2(4, 4), 0.12f);
  auto belly = Mat(Color(0.85f, 0.70f, 0.95f), "PlushBelly");
  auto white = Mat(Color(1, 1, 1), "PlushEyeWhite");
  auto dark = Mat(Color(0.05f, 0.05f, 0.07f), "PlushPupil");
  auto horn = Mat(Color(1.0f, 0.85f, 0.35f), "PlushHorn");
  auto mouth = Mat(Color(0.45f, 0.05f, 0.12f), "PlushMouth");
  engine::AddPart(b, "Belly", PrimitiveType::Sphere, Vector3(0, 0.75f, 0), Vector3(1.5f, 1.5f, 1.4f), fur);
  engine::AddPart(b, "Patch", PrimitiveType::Sphere, Vector3(0.35f, 0.65f, 0), Vector3(0.9f, 1.0f, 1.0f), belly);
  for (float s : {-1.0f, 1.0f}) {
    engine::AddPart(b, "Eye", PrimitiveType::Sphere, Vector3(0.35f, 1.35f, s * 0.3f), Vector3(0.42f, 0.42f, 0.42f), white);
    engine::AddPart(b, "Pupil", PrimitiveType::Sphere, Vector3(0.5f, 1.45f, s * 0.3f), Vector3(0.18f, 0.18f, 0.18f), dark);
    engine::AddPart(b, "Horn", PrimitiveType::Cone, Vector3(-0.1f, 1.55f, s * 0.45f), Vector3(0.22f, 0.4f, 0.22f), horn,
                    Vector3(s * 25, 0, 0));
    engine::AddPart(b, "Arm", PrimitiveType::Capsule, Vector3(0.45f, 0.8f, s * 0.75f), Vector3(0.3f, 0.45f, 0.3f), fur,
                    Vector3(0, 0, -60));
    engine::AddPart(b, "Foot", PrimitiveType::Sphere, Vector3(0.2f, 0.1f, s * 0.4f), Vector3(0.5f, 0.2f, 0.4f), fur);
  }
  GameObject* jaw = engine::AddPartGroup(b, "Jaw", Vector3(0.55f, 0.95f, 0));
  engine::AddPart(jaw->transform(), "Mouth", PrimitiveType::Sphere, Vector3(0.18f, 0, 0), Vector3(0.25f, 0.3f, 0.6f), mouth);
  auto* anim = monster->AddComponent<engine::Animator>();
  anim->SetController(MonsterController());
  return monster;
}

GameObject* BuildBlood(Vector3 at) {
  GameObject* blood = GameObject::Create("Blood");
  blood->transform()->SetLocalPosition(at);
  auto red = Mat(Color(0.62f, 0.02f, 0.05f), "BloodPool");
  const Vector3 spots[] = {{0, 0, 0}, {0.5f, 0, 0.3f}, {-0.4f, 0, -0.2f}, {0.2f, 0, -0.5f}, {-0.6f, 0, 0.4f}};
  const float sizes[] = {1.3f, 0.6f, 0.7f, 0.45f, 0.35f};
  // Each splat lies 0.002 higher than the last, from 0.01 to 0.018, so the overlapping discs do
  // not flicker.
  for (int i = 0; i < 5; ++i)
    engine::AddPart(blood->transform(), "Splat", PrimitiveType::Cylinder, spots[i] + Vector3(0, 0.01f + 0.002f * i, 0),
                    Vector3(sizes[i], 0.005f, sizes[i] * 0.8f), red);
  GameObject* spray = GameObject::Create("Spray", blood->transform());
  spray->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
  spray->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
  shell::AddBurst(spray, {.count = 40, .duration = 0.4f, .lifetime = {0.5f, 1.0f}, .speed = {2.0f, 4.5f},
                          .size = {0.1f, 0.22f}, .color = Color(0.80f, 0.02f, 0.05f), .gravity = 1, .shapeAngle = 50,
                          .maxParticles = 60});
  blood->SetActive(false);
  return blood;
}

// ---- Interface -------------------------------------------------------------------------------------

GameObject* Banner(Transform* ui, const char* name, const char* text, Vector2 pos, Vector2 anchor, Color color, float size = 64) {
  auto* panel = shell::MakePanel(name, ui, pos, Vector2(860, 140), color, "ui_pill", anchor);
  shell::MakeLabel("Text", panel->transform(), text, size, shell::palette::white, Vector2(0, 2), Vector2(840, 130));
  return shell::PanelObject(panel);
}

}  // namespace

void BuildScene() {
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::Scene_Tach_Keo, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  engine::BatchScope batch(world);

  auto* camera = shell::MakeCamera(Vector3(-1.5f, 4.4f, -77), Vector3(-1.5f, 0, -72), Color(0.99f, 0.90f, 0.93f), 60);
  camera->farClipPlane = 160;
  camera->transform()->SetPosition(Vector3(-1.5f, 4.4f, -77));
  // The flight moves the camera without turning it until its last leg, so the 45 degree pitch has
  // to be right from the start.
  camera->transform()->SetEulerAngles(Vector3(45, 0, 0));
  shell::MakeSun();
  BuildRoom();
  BuildTable();
  Boxes boxes = BuildBoxes();

  // The play's pieces, switched on by the camera once a box is chosen.
  GameObject* controllerObject = GameObject::Create("TachKeoController");
  auto* controller = controllerObject->AddComponent<Controller>();
  SetUpCandies(controller, controller->candies);
  GameObject* crack = GameObject::Create("CrackSound", controllerObject->transform());
  // The order is what PlaySound selects by: the controller plays 1 for a broken piece and 2 for a
  // miss.
  controller->crackSound = AddSound(crack, {{"candy_tap_click"}, {"sugar_snap_tap"}, {"candy_crack_hit"}});
  // The controller's Start reads which box was chosen, so it must not run before there is a
  // choice; the camera switches the object on afterwards.
  controllerObject->SetActive(false);

  GameObject* countdownObject = GameObject::Create("CountDown");
  auto* countdown = countdownObject->AddComponent<CountDownv2>();
  for (auto& b : boxes.boxes) countdown->box.push_back(b);
  countdown->countDown5s = AddSound(countdownObject, {{"countdown_last_ten_tick"}});
  // Held back for the same reason, and so that the 30 seconds do not begin during the flight.
  countdownObject->SetActive(false);

  GameObject* chooser = GameObject::Create("ChooseBox");
  auto* choose = chooser->AddComponent<ChooseBox>();
  choose->box = boxes.entries;

  // The ending's figures.
  GameObject* head = BuildHead();
  auto* headAnim = head->AddComponent<engine::Animator>();
  headAnim->SetController(HeadController());
  auto* headCtl = head->AddComponent<tackkeo_tamsa_head>();
  headCtl->anim = headAnim;
  GameObject* monster = BuildMonster();
  headCtl->animGrumbo = monster->GetComponent<engine::Animator>();
  GameObject* stage = GameObject::Create("PlayerFigure");
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = true;
  o.yaw = 0;
  o.scale = 1.25f;
  o.position = Vector3(1.6f, kFloorY, -6.4f);
  meta::Character figure = meta::BuildCharacter(stage->transform(), o);
  controller->transPlayer = figure.humanoid->animator();
  controller->animHead = headCtl;
  controller->animGrumbo = headCtl->animGrumbo;
  controller->Blood = BuildBlood(Vector3(1.6f, kFloorY, -6.6f));

  // Interface.
  Transform* ui = s.ui;
  GameObject* warn = shell::MakeLayer("Warning", ui);
  auto* flash = shell::MakeBackdrop(warn->transform(), Color(1, 0.05f, 0.08f, 0.35f));
  // The full-screen flash must not catch touches meant for the interface while it shows.
  flash->raycastTarget = false;
  GameObject* warnText = Banner(warn->transform(), "Careful", "CAREFUL! THE SHAPE!", Vector2(0, 420), Vector2(0.5f, 0.5f),
                                Color(0.85f, 0.08f, 0.12f));
  (void)warnText;
  warn->SetActive(false);
  controller->warning = warn;

  GameObject* instruction = Banner(ui, "Instruction", "TAP AROUND THE SHAPE", Vector2(0, 240), Vector2(0.5f, 0),
                                   Color(0.20f, 0.16f, 0.28f, 0.88f), 58);
  instruction->SetActive(false);
  // Controller and countdown share one banner, as either may end the play and has to hide it.
  controller->instruction = instruction;
  countdown->instruction = instruction;

  // The clock panel is the text's parent, so that the countdown can hide and show it.
  GameObject* clockObject = shell::MakeRect("Time", ui, Vector2(0, -170), Vector2(420, 170), Vector2(0.5f, 1));
  // A sibling of the text under the same parent, so it vanishes with the digits.
  shell::MakePanel("Face", clockObject->transform(), Vector2(0, 0), Vector2(420, 170), Color(0.12f, 0.10f, 0.18f, 0.9f),
                   "ui_pill");
  // Has to be a direct child of clockObject, because Panel() goes up one level.
  countdown->timerTxt = shell::MakeLabel("Txt_Time", clockObject->transform(), "00:00", 110, shell::palette::white,
                                         Vector2(0, 2), Vector2(400, 160));
  clockObject->SetActive(false);

  GameObject* choice = Banner(ui, "ChooseBoxInstruction", "PICK A GIFT BOX", Vector2(0, -200), Vector2(0.5f, 1),
                              Color(0.93f, 0.20f, 0.45f), 70);
  GameObject* hint = shell::MakeRect("TapHint", choice->transform(), Vector2(0, -1350), Vector2(700, 120));
  shell::MakePanel("Pill", hint->transform(), Vector2(0, 0), Vector2(640, 110), shell::palette::white, "ui_pill");
  shell::MakeLabel("Text", hint->transform(), "TAP ONE TO OPEN IT", 54, shell::palette::ink, Vector2(0, 0), Vector2(620, 100));
  auto* pulse = hint->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(1.08f, 1.08f, 1);
  pulse->duration = 0.5f;
  // Repeats without end; with Yoyo each 0.5 second run reverses the last, so a full pulse takes
  // one second.
  pulse->loops = -1;
  pulse->loopType = engine::LoopType::Yoyo;
  // The banner is inactive after building, so the pulse has to start when it appears.
  pulse->playOnEnable = true;
  choice->SetActive(false);
  // The hint is a child of the banner yet hidden on its own: ChooseBox turns it off at the tap,
  // and the camera then hides the whole banner.
  choose->chooseBox = hint;

  // Comes last because it needs the objects made above. It controls when the play starts: the four
  // fields from time to countdown name the objects it activates once it is over the box.
  auto* mover = camera->gameObject()->AddComponent<CameraMoving>();
  mover->boxCo = boxes.markers;
  mover->chooseBoxInstruction = choice;
  mover->time = clockObject;
  mover->instruction = instruction;
  mover->tachkeoController = controllerObject;
  mover->countdown = countdownObject;
}

void BuildLobbyScene() {
  shell::MiniGameScene s = shell::BeginMiniGameScene(MiniGame::Scene_Tach_Keo, {.isNoChangeLoading = true});
  engine::World* world = engine::World::current();
  engine::BatchScope batch(world);
  (void)s;
  // Starts at the follow offset from the origin, where the walker stands, so CameraFollow has no
  // gap to close at first.
  auto* camera = shell::MakeCamera(Vector3(0, 7, -9), Vector3(0, 0, 0), Color(0.99f, 0.90f, 0.93f), 55);
  shell::MakeSun();

  GameObject* lobby = GameObject::Create("Lobby");
  Transform* l = lobby->transform();
  auto floor = Mat(Color(0.98f, 0.86f, 0.90f), "Floor", "checker", Vector2(10, 10), 0.10f);
  GameObject* ground = engine::CreateSolidPrimitive(PrimitiveType::Cube, "Ground", l);
  // Half the cube's height down, so the ground's surface is at y 0.
  ground->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
  ground->transform()->SetLocalScale(Vector3(20, 1, 20));
  ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(floor);
  auto arch = Mat(Color(0.93f, 0.20f, 0.45f), "Door", "stripes", Vector2(1, 4), 0.2f);
  for (float x : {-1.4f, 1.4f})
    engine::AddPart(l, "Post", PrimitiveType::Cube, Vector3(x, 1.4f, 8), Vector3(0.4f, 2.8f, 0.4f), arch);
  engine::AddPart(l, "Lintel", PrimitiveType::Cube, Vector3(0, 2.9f, 8), Vector3(3.2f, 0.4f, 0.4f), arch);

  // The walker.
  GameObject* walker = GameObject::Create("Walker", l);
  auto* body = walker->AddComponent<engine::Rigidbody>();
  // Physics would otherwise tip the upright capsule over.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
  // The capsule reaches from 0.03 to 1.83, so it starts just clear of the ground.
  capsule->SetCenter(Vector3(0, 0.93f, 0));
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  walker->AddComponent<TouchRotateSingle>();
  meta::CharacterOptions o;
  o.name = "Model";
  o.isUser = true;
  o.yaw = 0;
  meta::Character c = meta::BuildCharacter(walker->transform(), o);
  auto walk = std::make_shared<engine::AnimatorController>();
  walk->AddBool("isWalking");
  auto& base = walk->AddLayer("Base Layer");
  base.AddState("Idle", engine::HumanClips::Get("Idle"));
  base.AddState("Walk", engine::HumanClips::Get("Walk"));
  base.AddTransition("Idle", "Walk").If("isWalking");
  base.AddTransition("Walk", "Idle").IfNot("isWalking");
  c.humanoid->animator()->SetController(walk);
  auto* move = walker->AddComponent<CharMovement>();
  move->rigid = body;
  move->tran_Rotate = c.humanoid->transform();
  auto* follow = camera->gameObject()->AddComponent<CameraFollow>();
  follow->player = walker->transform();
  follow->offset = Vector3(0, 7, -9);

  // Six set-ups, one candy of each shape on a plate.
  auto templates = std::make_shared<CandyLooks>(MakeLooks());
  std::array<engine::Ref<GameObject>, 6> setUps{};
  auto plate = Mat(Color(0.97f, 0.97f, 1.0f), "Plate");
  for (int k = 0; k < 6; ++k) {
    GameObject* setUp = GameObject::Create("SetUp_" + std::to_string(k));
    engine::AddPart(setUp->transform(), "Plate", PrimitiveType::Cylinder, Vector3(0, -0.05f, 0), Vector3(2, 0.05f, 2), plate);
    GameObject* candy = BuildCandy(k, *templates);
    candy->transform()->SetParent(setUp->transform(), false);
    // Cancels the (-120, -244, 0) offset of the pieces, so the candy lies over the plate at the
    // set-up's origin.
    candy->transform()->SetLocalPosition(Vector3(120, 244, 0));
    // Set-ups stand outside the lobby, so hiding the lobby leaves the chosen one visible.
    setUp->SetActive(false);
    setUps[static_cast<std::size_t>(k)] = setUp;
  }
  GameObject* timerObject = GameObject::Create("LobbyTimer");
  auto* timer = timerObject->AddComponent<LoadSceneTimer>();
  timer->lobby = lobby;
  timer->candies = setUps;
  // A child of the lobby, so the doorway goes when the lobby is hidden.
  GameObject* door = GameObject::Create("Door", l);
  door->transform()->SetLocalPosition(Vector3(0, 1, 8));
  auto* trigger = door->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  // Fills the opening: the posts' inner faces are at 1.2 on each side, which makes 2.4.
  trigger->SetSize(Vector3(2.4f, 2, 0.6f));
  auto* doorway = door->AddComponent<LoadSceneTrigger>();
  doorway->lobby = lobby;
  doorway->candies = setUps;

  // The direct start: a random candy and a controller without a box.
  GameObject* random = GameObject::Create("Random");
  auto* starter = random->AddComponent<RandomScene>();
  GameObject* controllerObject = GameObject::Create("RandomController", random->transform());
  auto* controller = controllerObject->AddComponent<Controller>();
  // Here the starter gets the templates and the controller just the looks, since RandomScene makes
  // the candy.
  SetUpCandies(controller, starter->candies);
  // RandomScene switches it on after placing the candy.
  controllerObject->SetActive(false);
  starter->controller = controllerObject;
  random->SetActive(false);
  GameObject* platform = GameObject::Create("CheckPlatform");
  auto* check = platform->AddComponent<checkPlatform>();
  check->lobby = lobby;
  check->random = random;
  GameObject* dead = GameObject::Create("DeadScene");
  auto* next = dead->AddComponent<NextScene>();
  next->lobby = lobby;
  next->deadScene = dead;
  // NextScene's seven seconds run from the moment this object is shown.
  dead->SetActive(false);
}

}  // namespace candy
