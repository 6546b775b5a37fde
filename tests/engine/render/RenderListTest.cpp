/*
 * Builds small scenes and checks the render list made from them: which objects are drawn for a
 * camera, in what order, with which mesh, colour and matrix. Objects are made in a TestWorld, the
 * RenderSystem's Build walks them, and the tests read the draws of each camera from the returned
 * list. Many tests build more than once, because the system keeps records between builds and a
 * change must show in the next list. Screen size is set before building, since culling by pixel
 * size, mesh detail and text positions depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The camera is left unrotated and looks along +z, so the view depth of an object is its z minus
// the camera's z. The tag is what Camera::main() goes by.
Camera* MakeCamera(Vector3 pos, float depth = 0) {
  auto* go = GameObject::Create("Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition(pos);
  auto* cam = go->AddComponent<Camera>();
  cam->depth = depth;
  return cam;
}

// Gives the box a material of its own, so recolouring one box leaves the others alone. The
// colour's alpha picks the list the box is drawn from: 0.5 puts it among the transparent draws, 1
// among the opaque ones.
MeshRenderer* MakeBox(const char* name, Vector3 pos, Color c) {
  auto* go = Primitives::Create(PrimitiveType::Cube, name);
  go->transform()->SetPosition(pos);
  auto* r = go->GetComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::Create(c));
  return r;
}

}  // namespace

// From z -10 the depths are z + 10: Near is at 10, Far at 20, Glass2 at 12 and Glass at 15. Behind
// comes out at -10 and is culled. Opaque draws go near to far, and blended ones far to near so
// that each is laid over what lies behind it.
TEST(RenderList, SortsCullsAndCarriesColoursAndMatrices) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  MakeBox("Far", Vector3(0, 0, 10), Color::red);
  MakeBox("Near", Vector3(0, 0, 0), Color::green);
  MakeBox("Behind", Vector3(0, 0, -20), Color::blue);
  auto* glass = MakeBox("Glass", Vector3(0, 0, 5), Color(1, 1, 1, 0.5f));
  MakeBox("Glass2", Vector3(0, 0, 2), Color(1, 1, 1, 0.5f));
  auto* hidden = MakeBox("Off", Vector3(0, 1, 0), Color::white);
  hidden->SetEnabled(false);
  auto* layered = MakeBox("Layered", Vector3(0, -1, 0), Color::white);
  layered->gameObject()->layer = 5;
  // Clears bit 5 of the mask, so the camera skips layer 5 and still sees the other layers.
  Camera::main()->cullingMask = ~(1 << 5);

  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  ASSERT_EQ(list.cameras.size(), 1u);
  const CameraDraw& cam = list.cameras[0];
  ASSERT_EQ(cam.opaque.size(), 2u);
  EXPECT_EQ(cam.opaque[0].color.g, 1);  // near first
  EXPECT_EQ(cam.opaque[1].color.r, 1);
  EXPECT_FLOAT_EQ(cam.opaque[0].viewDepth, 10);
  EXPECT_FLOAT_EQ(cam.opaque[1].model.m[14], 10);  // translation z
  ASSERT_EQ(cam.transparent.size(), 2u);
  EXPECT_FLOAT_EQ(cam.transparent[0].model.m[14], 5);  // far first
  EXPECT_EQ(glass->sharedMaterial()->transparent(), true);
  // Two opaque and two blended draws. The box behind the camera, the disabled one and the one on
  // the masked layer add nothing.
  EXPECT_EQ(list.meshCount(), 4);

  // Moving an object shows in the next list.
  GameObject::Find("Near")->transform()->SetPosition(Vector3(0, 0, 20));
  // Near is now at depth 30, beyond Far at 20, so green moves to second place.
  const RenderList& again = tw.world.GetSystem<RenderSystem>().Build();
  EXPECT_EQ(again.cameras[0].opaque[1].color.g, 1);
}

TEST(RenderList, CamerasByDepthLightAndExtras) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  // The camera with the higher depth is made first on purpose: the list must put depth -1 ahead of
  // depth 2, whatever the order of creation.
  auto* overlay = MakeCamera(Vector3(0, 0, -5), 2);
  overlay->clearFlags = CameraClearFlags::Depth;
  MakeCamera(Vector3(0, 0, -10), -1)->backgroundColor = Color::black;
  auto* sun = GameObject::Create("Sun");
  // A quarter turn about x points the light's forward axis straight down, which gives direction y
  // = -1.
  sun->transform()->SetEulerAngles(Vector3(90, 0, 0));
  sun->AddComponent<Light>()->intensity = 0.7f;
  RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));

  auto* box = MakeBox("Box", Vector3(0, 0, 0), Color::red);
  box->gameObject()->AddComponent<Outline>(Color::black, 0.05f);
  auto* sprite = GameObject::Create("Dot")->AddComponent<SpriteRenderer>("circle", Color::yellow);
  sprite->size = Vector2(2, 2);
  auto* label = GameObject::Create("Label")->AddComponent<WorldText>("<b>7</b> <color=#FF0000>Ann</color>");
  label->transform()->SetPosition(Vector3(0, 1, 0));
  auto* fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  fx->rateOverTime = 0;
  fx->bursts = {{0, 5}};
  fx->startSpeed = 0.0f;
  // The burst is emitted while a frame runs, so without this frame the list would hold the sprite
  // but no particles.
  tw.Frames(1);

  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  ASSERT_EQ(list.cameras.size(), 2u);
  EXPECT_EQ(list.cameras[0].background.r, 0);
  EXPECT_EQ(list.cameras[1].clearFlags, CameraClearFlags::Depth);
  EXPECT_NEAR(list.light.direction.y, -1, 1e-5f);
  EXPECT_FLOAT_EQ(list.light.intensity, 0.7f);
  EXPECT_FLOAT_EQ(list.light.ambient.r, 0.2f);
  const CameraDraw& c = list.cameras[0];
  ASSERT_EQ(c.outlines.size(), 1u);
  EXPECT_FLOAT_EQ(c.outlines[0].width, 0.05f);
  ASSERT_EQ(c.billboards.size(), 6u);  // the sprite and five particles
  int rounds = 0;
  // Adds one for each round billboard. A total of 6 means the "circle" sprite and the five
  // particles are all marked round.
  for (auto& b : c.billboards) rounds += b.round;
  EXPECT_EQ(rounds, 6);
  ASSERT_EQ(c.texts.size(), 1u);
  const TextDraw& t = c.texts[0];
  // A run ends where the style changes: a bold "7", the plain space between the tags, and a red
  // "Ann".
  ASSERT_EQ(t.runs.size(), 3u);
  EXPECT_TRUE(t.runs[0].bold);
  EXPECT_EQ(t.runs[2].text, "Ann");
  EXPECT_EQ(t.runs[2].color.g, 0);
  // The label is at x = 0, the middle of a 540 pixel wide screen, so 270. One unit up puts it
  // above the middle row, 480.
  EXPECT_NEAR(t.x, 270, 0.5f);
  EXPECT_LT(t.y, 480);  // above the centre, in top-left pixels
  EXPECT_GT(t.linePixels, 10);
}

TEST(RenderList, FixedTextHidesFromBehind) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  auto* front = GameObject::Create("Front")->AddComponent<WorldText>("10");
  // With faceCamera off the text keeps its own rotation and can be seen from one side only. Turned
  // 180 degrees about y, the second label shows its back to the camera and is dropped.
  front->faceCamera = false;
  auto* back = GameObject::Create("Back")->AddComponent<WorldText>("11");
  back->faceCamera = false;
  back->transform()->SetEulerAngles(Vector3(0, 180, 0));
  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  ASSERT_EQ(list.cameras[0].texts.size(), 1u);
  EXPECT_EQ(list.cameras[0].texts[0].runs[0].text, "10");
}

TEST(RichText, TagsAndBrokenTags) {
  struct Case { const char* text; std::vector<std::string> runs; };
  // Known tags split the text and vanish from it. A lone "<", an unknown tag or a colour that
  // cannot be read stays in the text as written and starts no new run.
  Case cases[] = {
      {"plain", {"plain"}},
      {"a<b>b</b>c", {"a", "b", "c"}},
      {"<color=#00FF00>go</color>!", {"go", "!"}},
      {"<size=20>big</size>", {"big"}},
      {"1 < 2 <i>x</i>", {"1 < 2 <i>x</i>"}},
      {"<color=nope>x", {"<color=nope>x"}},
  };
  for (auto& c : cases) {
    auto runs = RichText::Parse(c.text, Color::white, 10);
    std::vector<std::string> texts;
    for (auto& r : runs) texts.push_back(r.text);
    EXPECT_EQ(texts, c.runs) << c.text;
  }
  // Nested tags add up on one run. The last two hex digits are the alpha: 80 is 128 of 255, or
  // about 0.502, hence the tolerance.
  auto runs = RichText::Parse("<size=20><color=#FF000080>x</color></size>", Color::white, 10);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].size, 20);
  EXPECT_NEAR(runs[0].color.a, 0.5f, 0.01f);
  EXPECT_EQ(RichText::Strip("<b>Hi</b> <color=#FFFFFF>there</color>"), "Hi there");
}

// Something smaller than a pixel on screen is left out; a pixel's worth is drawn.
TEST(RenderList, PartsSmallerThanAPixelAreLeftOut) {
  const struct {
    const char* name;
    float scale, z;  // 540 x 960, 60 degrees: about 12 pixels a unit 70 units away
    bool drawn;
  } table[] = {
      {"a speck far away", 0.01f, 60, false},
      {"the same speck near", 0.01f, -9, true},
      {"a pixel or two far away", 0.12f, 60, true},
  };
  // At 70 units a pixel is about 1/12 of a unit, so scale 0.01 covers 0.12 of a pixel and is
  // dropped, while 0.12 covers about 1.4 and stays. At 1 unit away the 0.01 speck is about 8
  // pixels wide. Each row gets a fresh world, so one sphere at most can be drawn.
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TestWorld tw;
    Screen::SetSize(540, 960);
    MakeCamera(Vector3(0, 0, -10));
    auto* go = Primitives::Create(PrimitiveType::Sphere);
    go->transform()->SetPosition(Vector3(0, 0, row.z));
    go->transform()->SetLocalScale(Vector3(row.scale, row.scale, row.scale));
    const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
    EXPECT_EQ(list.cameras[0].opaque.size(), row.drawn ? 1u : 0u);
  }
}

// Round shapes small on screen are drawn with fewer segments; near ones keep the full mesh,
// and a mesh of the game's own is never swapped.
TEST(RenderList, RoundShapesSmallOnScreenUseCoarserMeshes) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  struct Case {
    PrimitiveType type;
    float z;           // distance from the camera is z + 10
    bool coarser;
  };
  const Case cases[] = {
      {PrimitiveType::Sphere, -8, false},  // 2 units away: hundreds of pixels wide
      {PrimitiveType::Sphere, 60, true},   // far: a few pixels
      {PrimitiveType::Capsule, 60, true},
      {PrimitiveType::Cylinder, 60, true},
      {PrimitiveType::Cone, 60, true},
      {PrimitiveType::Cube, 60, false},    // nothing to gain on a box
  };
  for (const Case& c : cases) {
    auto* go = Primitives::Create(c.type);
    go->transform()->SetPosition(Vector3(0, 0, c.z));
  }
  // A copy has the same shape as the built-in sphere but is a different object, which is how the
  // system can tell it from a primitive.
  auto own = std::make_shared<Mesh>(*Primitives::Get(PrimitiveType::Sphere));
  auto* mine = GameObject::Create("Mine");
  mine->AddComponent<MeshRenderer>(own);
  mine->transform()->SetPosition(Vector3(0, 0, 60));

  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  // One draw for each case and one for the copied sphere: nothing here is small enough to be
  // dropped.
  ASSERT_EQ(list.cameras[0].opaque.size(), std::size(cases) + 1);
  for (const MeshDraw& d : list.cameras[0].opaque) {
    float z = d.model.m[14];
    // The copy stands at z 60 like the far sphere, so it is told apart by its pointer and counted
    // after the loop.
    if (d.mesh == own.get()) continue;
    bool found = false;
    for (const Case& c : cases) {
      const Mesh* full = Primitives::Get(c.type).get();
      // A coarser mesh keeps the name of the full one, so the name finds the shape. The sphere has
      // two rows, and the z translation tells them apart.
      if (d.mesh->name != full->name || std::fabs(z - c.z) > 1e-3f) continue;
      found = true;
      SCOPED_TRACE(full->name + " at " + std::to_string(c.z));
      if (c.coarser) EXPECT_LT(d.mesh->triangleCount(), full->triangleCount() / 2);
      else EXPECT_EQ(d.mesh, full);
    }
    // Catches a draw that matches no row, which would otherwise pass through the loop unchecked.
    EXPECT_TRUE(found) << d.mesh->name;
  }
  int ownDrawn = 0;
  for (const MeshDraw& d : list.cameras[0].opaque) ownDrawn += d.mesh == own.get();
  EXPECT_EQ(ownDrawn, 1);
  // Coarser copies are still closed round shapes of the same size.
  const Mesh* coarse = Primitives::DetailFor(Primitives::Get(PrimitiveType::Sphere).get(), 2);
  // The sphere is 1 unit across, so its half size is 0.5. A coarse copy with smaller bounds would
  // visibly shrink an object at the moment its mesh is swapped.
  EXPECT_NEAR(coarse->bounds().extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(coarse->bounds().extents.y, 0.5f, 1e-4f);
  EXPECT_GE(coarse->triangleCount(), 24);
}

// A disc laid flat shows its wide round edge, however thin it is: it keeps its segments
// while that edge is large on screen, and a rod keeps its thin sides' detail.
TEST(RenderList, AFlatDiscIsAsRoundAsItIsWide) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  auto* disc = Primitives::Create(PrimitiveType::Cylinder);
  // The detail must follow the width of 8, not the thickness of 0.005, or the rim would show
  // corners. The rod is the opposite case: it is long, but its round section is scaled to 0.05,
  // less than a pixel at 70 units.
  disc->transform()->SetLocalScale(Vector3(8, 0.005f, 8));
  auto* rod = Primitives::Create(PrimitiveType::Cylinder);
  rod->transform()->SetPosition(Vector3(0, 0, 60));
  rod->transform()->SetLocalScale(Vector3(0.05f, 4, 0.05f));
  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  const Mesh* full = Primitives::Get(PrimitiveType::Cylinder).get();
  ASSERT_EQ(list.cameras[0].opaque.size(), 2u);
  for (const MeshDraw& d : list.cameras[0].opaque) {
    // The disc is at z 0 and the rod at z 60, so any value between them tells the two apart.
    if (d.model.m[14] < 30) EXPECT_EQ(d.mesh, full) << "the near disc";
    else EXPECT_LT(d.mesh->triangleCount(), full->triangleCount() / 2) << "the far thin rod";
  }
}

TEST(RenderList, AFlatSpriteTakesItsParentsScaleAlongTheAxesItLiesOn) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  Camera* cam = MakeCamera(Vector3(0, 10, 0));
  cam->transform()->SetEulerAngles(Vector3(90, 0, 0));
  // A disc laid flat (its XY plane turned onto the ground) under a parent squashed to nothing
  // in height: it still covers the parent's width and depth.
  GameObject* shadow = GameObject::Create("Shadow");
  // The zero is in the parent's y. A sprite that took its height from the parent's y scale,
  // because its own up axis is called y, would collapse to a line.
  shadow->transform()->SetLocalScale(Vector3(4, 0, 2));
  GameObject* disc = GameObject::Create("Disc", shadow->transform());
  disc->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));
  auto* sprite = disc->AddComponent<SpriteRenderer>("circle");
  sprite->billboard = false;
  const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
  ASSERT_EQ(list.cameras[0].billboards.size(), 1u);
  const auto& d = list.cameras[0].billboards[0];
  // Right and up are half sizes. The sprite's x lies along the parent's x, 4 / 2 = 2. Its y is
  // turned onto the parent's z, 2 / 2 = 1.
  EXPECT_NEAR(d.right.magnitude(), 2, 1e-4);
  EXPECT_NEAR(d.up.magnitude(), 1, 1e-4);
  EXPECT_NEAR(std::fabs(d.up.z), 1, 1e-4);
  EXPECT_NEAR(d.up.y, 0, 1e-4);
}

// Enough draws for the list's own sorts (a few, and many): nearest first within a sorting
// order, orders from the lowest, ties in the order the renderers were found, blended ones
// farthest first.
TEST(RenderList, ManyDrawsSortByOrderThenDepthAndKeepTies) {
  for (const int total : {120, 420}) {
  SCOPED_TRACE(total);
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  // Taken by i % 4, while an even i makes a blended box. Blended boxes therefore get orders 0 and
  // 2, and opaque ones -3 and 0, so each list mixes two orders.
  const int orders[] = {0, -3, 2, 0};
  std::vector<MeshRenderer*> boxes;
  // 7 and 30 share no factor, so 30 boxes in a row take 30 different depths, from -2 to 12.5 in
  // steps of 0.5, in shuffled order. Each group of 30 has its own x and y, so no two boxes share a
  // place.
  for (int i = 0; i < total; ++i) {
    // Depths repeat every 30, so each depth is shared by renderers side by side.
    float z = static_cast<float>((i * 7) % 30) * 0.5f - 2;
    const int row = i / 30;
    auto* r = MakeBox("Box", Vector3(static_cast<float>(row % 5) - 2, static_cast<float>(row / 5) - 1, z),
                      Color(1, 0, 0, i % 2 == 0 ? 0.5f : 1));
    r->sortingOrder = orders[i % 4];
    boxes.push_back(r);
  }
  // Mixed sorting orders first, then all in one; then the depths turned round (the last
  // list's order backwards), then a third of the boxes pushed a little back (a few places).
  for (int round = 0; round < 4; ++round) {
    if (round == 1)
      for (auto* r : boxes) r->sortingOrder = 4;
    if (round == 2)
      for (auto* r : boxes) {
        // 11 - z mirrors the depths: -2 becomes 13 and 12.5 becomes -1.5. Boxes that shared a
        // depth still share one, so the ties remain.
        Vector3 p = r->transform()->position();
        r->transform()->SetPosition(Vector3(p.x, p.y, 11 - p.z));
      }
    if (round == 3)
      for (int i = 0; i < total; i += 3) boxes[i]->transform()->SetPosition(boxes[i]->transform()->position() + Vector3(0, 0, 0.26f));
    const RenderList& list = tw.world.GetSystem<RenderSystem>().Build();
    const CameraDraw& cam = list.cameras[0];
    ASSERT_EQ(cam.opaque.size() + cam.transparent.size(), static_cast<std::size_t>(total));
    // Which renderer made a draw: the one at its place.
    auto indexOf = [&](const MeshDraw& d) {
      // The matrices are compared byte for byte. This works because each box has a place of its
      // own; two boxes at one place would both give the first index.
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (std::memcmp(boxes[i]->localToWorldMatrix().m, d.model.m, sizeof d.model.m) == 0) return static_cast<int>(i);
      return -1;
    };
    int ties = 0;
    for (bool blended : {false, true}) {
      const auto& draws = blended ? cam.transparent : cam.opaque;
      // Alpha goes by even and odd i, so each list gets exactly half of the boxes.
      EXPECT_EQ(draws.size(), static_cast<std::size_t>(total / 2));
      int lastIndex = -1;
      for (std::size_t k = 0; k < draws.size(); ++k) {
        const MeshDraw& d = draws[k];
        EXPECT_EQ(d.color.a < 1, blended);
        int index = indexOf(d);
        ASSERT_GE(index, 0);
        EXPECT_EQ(d.sortingOrder, boxes[index]->sortingOrder);
        // The first draw has nothing before it to compare with.
        if (k == 0) { lastIndex = index; continue; }
        const MeshDraw& p = draws[k - 1];
        ASSERT_LE(p.sortingOrder, d.sortingOrder) << k;
        if (p.sortingOrder == d.sortingOrder) {
          if (blended) EXPECT_GE(p.viewDepth, d.viewDepth) << k;
          else EXPECT_LE(p.viewDepth, d.viewDepth) << k;
          // Exact equality is meant: the camera looks straight along z, so boxes with the same z
          // get the same depth whatever their x and y.
          if (p.viewDepth == d.viewDepth) {
            EXPECT_LT(lastIndex, index) << k;  // found first, drawn first
            ++ties;
          }
        }
        lastIndex = index;
      }
    }
    // Guards the test itself: without enough ties the check of their order would prove little.
    // With 120 boxes the first round has 60 groups of two, so 60 ties against a limit of 20.
    EXPECT_GT(ties, total / 6);
  }
  }
}

TEST(RenderList, WorldTextFollowsItsTextColourAndSize) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  MakeCamera(Vector3(0, 0, -10));
  auto* label = GameObject::Create("Label")->AddComponent<WorldText>("<b>7</b> Ann");
  RenderSystem& rs = tw.world.GetSystem<RenderSystem>();
  // Builds a new list on each call and returns a copy of the runs, so a result stays usable after
  // later builds. An ASSERT cannot be used in a lambda that returns a value, so anything but one
  // text gives an empty result, which the callers' size checks catch.
  auto runsOf = [&]() -> std::vector<RichTextRun> {
    const RenderList& list = rs.Build();
    if (list.cameras[0].texts.size() != 1) return {};
    return list.cameras[0].texts[0].runs;
  };
  ASSERT_EQ(runsOf().size(), 2u);
  EXPECT_EQ(runsOf()[1].text, " Ann");  // built again, the same
  // Plain text replaces marked-up text: one run is left, and the bold of the old first run must
  // not carry over.
  label->text = "Bo";
  auto runs = runsOf();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Bo");
  EXPECT_FALSE(runs[0].bold);
  // The text itself stays the same here, so runs kept from the last build must also be renewed
  // when colour, weight or size changes.
  label->color = Color::green;
  label->bold = true;
  label->fontSize = 20;
  runs = runsOf();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color.r, 0);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_FLOAT_EQ(runs[0].size, 20);
  // A text gone and another one made: the new one's own runs.
  tw.world.DestroyImmediate(label->gameObject());
  EXPECT_TRUE(runsOf().empty());
  GameObject::Create("Other")->AddComponent<WorldText>("Cy");
  runs = runsOf();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Cy");
}

// The window draws a frame's list after the frame's destroys have run: a mesh that only a
// destroyed renderer owned must still be there to be drawn, and goes with the next list.
TEST(RenderList, AMeshOnlyADestroyedRendererOwnedLastsUntilTheNextList) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  RenderSystem& rs = RenderSystem::Of(tw.world);
  // Makes the system build its list as part of each frame, so the test reads list() and never
  // calls Build.
  rs.buildEachFrame = true;
  MakeCamera(Vector3(0, 0, -10));
  MeshRenderer* r = MakeBox("Made", Vector3(0, 0, 0), Color::red);
  auto made = std::make_shared<Mesh>(*Primitives::Get(PrimitiveType::Cube));
  // A weak pointer watches the mesh without keeping it alive. Moving the shared pointer into the
  // renderer then leaves the renderer as the owner on the scene's side.
  std::weak_ptr<const Mesh> watch = made;
  r->mesh = std::move(made);
  tw.Frames(1);
  // Destroy takes effect at the end of the frame, so the renderer is still there when the next
  // frame's list is built.
  Destroy(r->gameObject());
  tw.Frames(1);  // drawn in this frame's list, destroyed at its end
  ASSERT_EQ(rs.list().meshCount(), 1);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(rs.list().cameras[0].opaque[0].mesh, watch.lock().get());
  // Reads through the pointer in the list to show that the mesh data is still there: a cube has 6
  // faces of 2 triangles.
  EXPECT_EQ(rs.list().cameras[0].opaque[0].mesh->triangleCount(), 12);
  // This frame's list no longer has the renderer, so the hold on the mesh is released and the weak
  // pointer expires.
  tw.Frames(1);
  EXPECT_EQ(rs.list().meshCount(), 0);
  EXPECT_TRUE(watch.expired());
}

// The list keeps its own record of each renderer: renderers switched off, destroyed and
// switched on again are drawn as the renderer list stands, ties in its order.
TEST(RenderList, RenderersComingAndGoingKeepTheListInStep) {
  test::TestWorld tw;
  Screen::SetSize(540, 960);
  RenderSystem& rs = RenderSystem::Of(tw.world);
  MakeCamera(Vector3(0, 0, -10));
  std::vector<MeshRenderer*> boxes;
  // The boxes share depth, sorting order and opacity, so each pair is a tie and the draw order
  // must equal the order of rs.renderers. The x position, -3 to 3, names the box.
  for (int i = 0; i < 7; ++i) boxes.push_back(MakeBox("Box", Vector3(static_cast<float>(i) - 3, 0, 0), Color::red));
  auto drawnXs = [&] {
    std::vector<float> xs;
    // Elements 12, 13 and 14 of the matrix hold the translation, so 12 is x.
    for (const MeshDraw& d : rs.Build().cameras[0].opaque) xs.push_back(d.model.m[12]);
    return xs;
  };
  auto listedXs = [&] {
    std::vector<float> xs;
    for (MeshRenderer* r : rs.renderers) xs.push_back(r->transform()->position().x);
    return xs;
  };
  EXPECT_EQ(drawnXs(), listedXs());
  boxes[1]->SetEnabled(false);
  EXPECT_EQ(drawnXs(), listedXs());
  EXPECT_EQ(drawnXs().size(), 6u);
  // A destroyed renderer and one whose object is inactive both leave the list: 6 - 2 = 4. Two
  // removals before one build also check that records are not shifted onto the wrong renderer.
  tw.world.DestroyImmediate(boxes[3]->gameObject());
  boxes[5]->gameObject()->SetActive(false);
  EXPECT_EQ(drawnXs(), listedXs());
  EXPECT_EQ(drawnXs().size(), 4u);
  // Two come back and one is new: 4 + 3 = 7. Their places are not assumed, only that both
  // sequences agree.
  boxes[1]->SetEnabled(true);
  boxes[5]->gameObject()->SetActive(true);
  MakeBox("Late", Vector3(4, 0, 0), Color::red);
  EXPECT_EQ(drawnXs(), listedXs());
  EXPECT_EQ(drawnXs().size(), 7u);
}

// The list keeps its own record of what it reads of each renderer: a change of any of it
// shows in the very next list.
TEST(RenderList, ARendererChangeShowsInTheNextList) {
  struct Case {
    const char* what;
    // The mesh pointer is passed by reference, so a change can edit the mesh in use or put another
    // in its place.
    std::function<void(MeshRenderer*, std::shared_ptr<Mesh>&)> change;
    std::function<void(const CameraDraw&)> check;
  };
  auto onlyDraw = [](const CameraDraw& c) -> const MeshDraw& {
    EXPECT_EQ(c.opaque.size() + c.transparent.size(), 1u);
    // Returned when nothing was drawn. It is static because the lambda returns a reference, which
    // must outlive the call, and the failed count above has already been reported.
    static const MeshDraw none;
    return c.opaque.empty() ? (c.transparent.empty() ? none : c.transparent[0]) : c.opaque[0];
  };
  auto nothing = [](const CameraDraw& c) { EXPECT_EQ(c.opaque.size() + c.transparent.size(), 0u); };
  const Case cases[] = {
      {"layer left out by the mask", [](MeshRenderer* r, auto&) { r->gameObject()->layer = 5; }, nothing},
      {"layer out and back", [](MeshRenderer* r, auto&) { r->gameObject()->layer = 5; r->gameObject()->layer = 0; },
       [&](const CameraDraw& c) { onlyDraw(c); }},
      {"sorting order", [](MeshRenderer* r, auto&) { r->sortingOrder = 7; },
       [&](const CameraDraw& c) { EXPECT_EQ(onlyDraw(c).sortingOrder, 7); }},
      {"another mesh",
       [](MeshRenderer* r, auto& made) {
         made = std::make_shared<Mesh>(*Primitives::Get(PrimitiveType::Cube));
         made->name = "Made";
         r->mesh = made;
       },
       [&](const CameraDraw& c) { EXPECT_EQ(onlyDraw(c).mesh->name, "Made"); }},
      {"no mesh", [](MeshRenderer* r, auto&) { r->mesh = nullptr; }, nothing},
      {"the mesh's triangles gone", [](MeshRenderer*, auto& made) { made->SetTriangles({}); }, nothing},
      {"the mesh moved out of sight",
       [](MeshRenderer*, auto& made) {
         // The transform stays where it is and only the vertices move, so culling must use the new
         // bounds of the mesh, not those kept from the first build.
         std::vector<Vector3> v = made->vertices();
         for (auto& p : v) p.x += 500;
         made->SetVertices(v);
       },
       nothing},
      {"another mesh edited after this one",
       [](MeshRenderer*, auto& made) {
         // The unrelated mesh is edited last. The list must still notice the earlier edit of the
         // mesh it draws.
         made->SetTriangles({});
         Mesh other;
         other.SetVertices({Vector3(0, 0, 0)});
       },
       nothing},
      {"blended material", [](MeshRenderer* r, auto&) { r->SetSharedMaterial(Material::Create(Color(0, 0, 1, 0.5f))); },
       [&](const CameraDraw& c) { ASSERT_EQ(c.transparent.size(), 1u); EXPECT_EQ(c.transparent[0].color.b, 1); }},
      {"own material recoloured", [](MeshRenderer* r, auto&) { r->material()->color = Color::green; },
       [&](const CameraDraw& c) { EXPECT_EQ(onlyDraw(c).color.g, 1); }},
      {"no material", [](MeshRenderer* r, auto&) { r->SetSharedMaterials({}); }, nothing},
      {"changed while switched off",
       [](MeshRenderer* r, auto&) {
         // The changes are made while the renderer is out of the list, so they must be read when
         // it comes back. Layer 2 is still in the mask, so the box is drawn.
         r->SetEnabled(false);
         r->sortingOrder = 3;
         r->gameObject()->layer = 2;
         r->SetEnabled(true);
       },
       [&](const CameraDraw& c) { EXPECT_EQ(onlyDraw(c).sortingOrder, 3); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestWorld tw;
    Screen::SetSize(540, 960);
    RenderSystem& rs = RenderSystem::Of(tw.world);
    MakeCamera(Vector3(0, 0, -10))->cullingMask = ~(1 << 5);
    MeshRenderer* r = MakeBox("Box", Vector3(0, 0, 0), Color::red);
    // A private copy, because some cases edit the mesh and Primitives::Get hands out the shared
    // one.
    auto made = std::make_shared<Mesh>(*Primitives::Get(PrimitiveType::Cube));
    made->name = "Kept";
    r->mesh = made;
    // This first build is what fills the system's record of the renderer. Without it the change
    // would be read as the starting state and a stale record could not show.
    ASSERT_EQ(rs.Build().cameras[0].opaque.size(), 1u);
    k.change(r, made);
    k.check(rs.Build().cameras[0]);
  }
}

// The list makes the world matrices of the renderers and their parents in one walk laid out
// ahead of time: a change of the hierarchy or of the renderers shows in the very next list and
// in the ones after it, while the walk is laid out again.
TEST(RenderList, HierarchyChangesShowInTheNextList) {
  struct Scene {
    Transform* rig;
    Transform* arm;
    Transform* other;
    MeshRenderer* hand;
  };
  struct Case {
    const char* what;
    std::function<void(test::TestWorld&, Scene&)> change;
  };
  const Case cases[] = {
      {"nothing", [](auto&, Scene&) {}},
      {"an ancestor moved", [](auto&, Scene& s) { s.rig->SetPosition(Vector3(0, 2, 0)); }},
      {"a parent turned", [](auto&, Scene& s) { s.arm->SetLocalRotation(Quaternion::Euler(Vector3(0, 0, 90))); }},
      {"a renderer put under another parent", [](auto&, Scene& s) { s.hand->transform()->SetParent(s.other, false); }},
      {"its parent put under another", [](auto&, Scene& s) { s.arm->SetParent(s.other, false); }},
      {"a renderer made under a parent",
       [](auto&, Scene& s) { MakeBox("Finger", Vector3(0, 0, 0), Color::green)->transform()->SetParent(s.arm, false); }},
      {"a renderer switched off", [](auto&, Scene& s) { s.hand->SetEnabled(false); }},
      {"a parent destroyed with its renderer", [](auto& tw, Scene& s) { tw.world.DestroyImmediate(s.arm->gameObject()); }},
      {"a renderer moved away, then its old parent destroyed",
       [](auto& tw, Scene& s) {
         s.hand->transform()->SetParent(s.other, true);
         tw.world.DestroyImmediate(s.arm->gameObject());
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestWorld tw;
    Screen::SetSize(540, 960);
    RenderSystem& rs = RenderSystem::Of(tw.world);
    MakeCamera(Vector3(0, 0, -10));
    Scene s;
    s.rig = GameObject::Create("Rig")->transform();
    s.arm = GameObject::Create("Arm", s.rig)->transform();
    // Hand ends up at (1, 1, 0): the arm is 1 to the side of the rig and the hand 1 above the arm.
    // Turning the arm 90 degrees about z swings it to the origin. The other parent is moved and
    // scaled by 2, so changing parents gives clearly different places.
    s.arm->SetLocalPosition(Vector3(1, 0, 0));
    s.other = GameObject::Create("Other")->transform();
    s.other->SetPosition(Vector3(-2, -1, 0));
    s.other->SetLocalScale(Vector3(2, 2, 2));
    s.hand = MakeBox("Hand", Vector3(0, 0, 0), Color::red);
    s.hand->transform()->SetParent(s.arm, false);
    s.hand->transform()->SetLocalPosition(Vector3(0, 1, 0));
    MakeBox("Loose", Vector3(3, 0, 0), Color::blue);
    // Where every renderer is against where the list draws them.
    auto check = [&] {
      // Collects positions from the transforms and from the drawn matrices. Renderers that are
      // switched off or destroyed are not in rs.renderers, so they are expected to be missing from
      // the draws as well.
      std::vector<std::vector<float>> want, drawn;
      for (MeshRenderer* r : rs.renderers) {
        const Vector3 p = r->transform()->position();
        want.push_back({p.x, p.y, p.z});
      }
      for (const MeshDraw& d : rs.Build().cameras[0].opaque) drawn.push_back({d.model.m[12], d.model.m[13], d.model.m[14]});
      // Both sides are sorted because draw order follows depth, and only the set of places matters
      // here.
      std::sort(want.begin(), want.end());
      std::sort(drawn.begin(), drawn.end());
      ASSERT_EQ(drawn.size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(drawn[i][c], want[i][c], 1e-4) << i;
    };
    // Repeated builds with nothing changed let the prepared walk come into use, so the change
    // below meets a settled state and not a first build.
    for (int i = 0; i < 3; ++i) check();  // the walk laid out
    k.change(tw, s);
    for (int i = 0; i < 4; ++i) {
      check();
      // Moves the root after each check, so the next build must carry the motion down to whatever
      // still hangs under it. The rig is the one used here because no case destroys it, while the
      // arm and hand may be gone.
      s.rig->SetPosition(s.rig->position() + Vector3(0.5f, 0, 0));
    }
  }
}
