/*
 * Checks when renderers share a material and when they get a copy of their own. Reading through
 * sharedMaterial leaves the sharing as it is, while material and materials replace what is in the
 * slots with private copies on first use. Setting a material hands over the given one without
 * copying it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(Material, SharedChangesReachEveryRendererAndInstancesOnlyTheirOwn) {
  test::TestWorld tw;
  auto shared = Material::Create(Color::red, "Team");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(PrimitiveType::Capsule);
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(PrimitiveType::Capsule);
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // The change is made through the shared pointer only, so both renderers must refer to that very
  // object to show it.
  shared->color = Color::blue;
  EXPECT_EQ(a->sharedMaterial()->color.b, 1);
  EXPECT_EQ(b->sharedMaterial()->color.b, 1);

  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->name, "Team (Instance)");
  EXPECT_EQ(a->material(), own);          // copied once
  EXPECT_EQ(a->sharedMaterial(), own);    // the copy is now what a draws
  own->color = Color::green;
  // Blue has no green part, so a zero here shows that the edit to the copy did not reach the
  // original.
  EXPECT_EQ(shared->color.g, 0);
  EXPECT_EQ(b->sharedMaterial()->color.b, 1);

  // Setting a material gives it to this renderer without a copy.
  auto mine = Material::Create(Color::white);
  b->SetMaterial(mine);
  EXPECT_EQ(b->material(), mine.get());
}

TEST(Material, SlotsAndPatterns) {
  test::TestWorld tw;
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::yellow);
  EXPECT_EQ(r->materialCount(), 1);
  r->SetSharedMaterials({Material::Create(Color::red), Material::Create(Color::blue)});
  // Holding these pointers keeps the originals alive, so a copy cannot turn up at the same address
  // and spoil the comparisons below.
  auto before = r->sharedMaterials();
  auto mats = r->materials();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_NE(mats[0], before[0].get());
  EXPECT_NE(mats[1], before[1].get());
  // A second call has to return the same copies, otherwise edits made through the first result
  // would be lost.
  EXPECT_EQ(r->materials()[1], mats[1]);

  // The word may stand anywhere in the name and in either case: "shirt_stripe" and "Stripes" both
  // give Stripes. An empty name and one without a known word give None.
  struct { const char* name; TexturePattern p; } cases[] = {
      {"", TexturePattern::None},           {"Stripes", TexturePattern::Stripes}, {"shirt_stripe", TexturePattern::Stripes},
      {"polka dots", TexturePattern::Dots}, {"Checker", TexturePattern::Checker}, {"floor_grid", TexturePattern::Grid},
      {"wood", TexturePattern::None}};
  for (auto& c : cases) EXPECT_EQ(Material::PatternOf(c.name), c.p) << c.name;
}

TEST(Material, ColouredRenderersDoNotShareAMaterialByAccident) {
  test::TestWorld tw;
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::red);
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::red);
  // The colours are equal on purpose: recolouring one object must not change the other.
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
}

TEST(Material, TheSharedMaterialFollowsEveryWayOfSettingSlotZero) {
  // One renderer goes through all the setters in turn, so a pointer left over from an earlier step
  // would show up in the next check.
  test::TestWorld tw;
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>(PrimitiveType::Cube, Color::yellow);
  auto red = Material::Create(Color::red);
  r->SetSharedMaterials({red, Material::Create(Color::blue)});
  EXPECT_EQ(r->sharedMaterial(), red.get());
  auto mats = r->materials();
  EXPECT_EQ(r->sharedMaterial(), mats[0]);
  EXPECT_NE(r->sharedMaterial(), red.get());
  // An empty list clears slot zero too, so the old copy must not linger as the shared material.
  r->SetSharedMaterials({});
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  Material* own = r->material();  // an empty renderer gets a copy of the default
  ASSERT_NE(own, nullptr);
  // The copy is stored in the renderer, not just returned, so later edits to it affect what is
  // drawn.
  EXPECT_EQ(r->sharedMaterial(), own);
  auto green = Material::Create(Color::green);
  r->SetSharedMaterial(green);
  EXPECT_EQ(r->sharedMaterial(), green.get());
  auto mine = Material::Create(Color::white);
  r->SetMaterial(mine);
  EXPECT_EQ(r->sharedMaterial(), mine.get());
}
