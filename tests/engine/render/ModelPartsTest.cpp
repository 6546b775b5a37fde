/*
 * Checks the helpers that build a model out of primitive shapes: a group gives a GameObject to
 * hang parts on, and a part gives a MeshRenderer whose mesh, material and local pose are already
 * set. The first test builds a chain of root, group and part, with the root's layer set before
 * anything is added, and expects that layer two levels down. The second passes no parent.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(ModelParts, PartsAndGroupsSitUnderTheirParentOnItsLayer) {
  test::TestWorld t;
  GameObject* model = GameObject::Create("Model");
  model->layer = 9;
  GameObject* arm = AddPartGroup(model->transform(), "Arm", Vector3(0.5f, 1, 0));
  auto material = Material::Create(Color(1, 0, 0), "Red");
  MeshRenderer* hand = AddPart(arm->transform(), "Hand", PrimitiveType::Sphere, Vector3(0, -0.4f, 0),
                               Vector3(0.2f, 0.2f, 0.2f), material, Vector3(0, 90, 0));

  EXPECT_EQ(arm->layer, 9);
  EXPECT_EQ(arm->transform()->parent(), model->transform());
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0.5f, 1, 0));
  GameObject* h = hand->gameObject();
  EXPECT_EQ(h->name, "Hand");
  EXPECT_EQ(h->layer, 9);
  EXPECT_EQ(h->transform()->parent(), arm->transform());
  EXPECT_EQ(h->transform()->localPosition(), Vector3(0, -0.4f, 0));
  EXPECT_EQ(h->transform()->localScale(), Vector3(0.2f, 0.2f, 0.2f));
  // The angle may come back with a small rounding error, while positions and scale are compared
  // exactly.
  EXPECT_NEAR(h->transform()->localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(hand->mesh, Primitives::Get(PrimitiveType::Sphere));
  EXPECT_EQ(hand->sharedMaterial(), material.get());
}

TEST(ModelParts, WithoutAParentAPartStandsAloneOnTheDefaultLayer) {
  test::TestWorld t;
  // With a null parent the given position is the world position. The rotation argument is optional
  // and is left out here.
  MeshRenderer* part = AddPart(nullptr, "Loose", PrimitiveType::Cube, Vector3(1, 2, 3), Vector3::one,
                               Material::Create(Color(1, 1, 1), "White"));
  EXPECT_EQ(part->gameObject()->layer, 0);
  EXPECT_EQ(part->transform()->parent(), nullptr);
  EXPECT_EQ(part->transform()->position(), Vector3(1, 2, 3));
}
