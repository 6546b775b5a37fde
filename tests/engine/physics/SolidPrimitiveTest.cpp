/*
 * Checks that a primitive made by CreateSolidPrimitive carries a mesh and a collider that agree in
 * shape. Each row of the table names a shape, the collider kind it should get and a ray whose hit
 * distance proves where the surface lies. The plain tests then let such objects fall and settle,
 * and check naming and parenting.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

struct SolidCase {
  PrimitiveType type;
  const char* collider;   // the kind of collider it gets
  Vector3 origin;         // a ray from here along `direction` meets the shape's surface
  Vector3 direction;
  float distance;         // at this distance
};

// Tells a convex mesh from a plain one, because both are MeshCollider. A null pointer or an
// unlisted kind gives "?", which matches no row and so fails the comparison.
const char* KindOf(Collider* c) {
  if (dynamic_cast<BoxCollider*>(c)) return "Box";
  if (dynamic_cast<SphereCollider*>(c)) return "Sphere";
  if (dynamic_cast<CapsuleCollider*>(c)) return "Capsule";
  if (auto* m = dynamic_cast<MeshCollider*>(c)) return m->convex() ? "ConvexMesh" : "Mesh";
  return "?";
}

class SolidPrimitives : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidPrimitives, DrawsAndCollidesAsTheShapeItShows) {
  const SolidCase& c = GetParam();
  test::TestWorld t;
  GameObject* go = CreateSolidPrimitive(c.type);
  EXPECT_EQ(go->name, Primitives::Name(c.type));
  auto* renderer = go->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, Primitives::Get(c.type));
  auto* collider = go->GetComponent<Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_STREQ(KindOf(collider), c.collider);
  t.Frames(1);

  RaycastHit hit;
  // Asserted rather than expected, as the hit is read right after.
  ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
  EXPECT_EQ(hit.collider, collider);
  EXPECT_NEAR(hit.distance, c.distance, 0.06f);
}

using P = PrimitiveType;
// Distances are 5 minus the half extent facing the ray: 4.5 for the cube, 4 for the capsule and
// cylinder, which are 2 high, and 5 for the flat shapes. The cone is hit from below on its base.
// The lambda turns shape names into test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SolidPrimitives,
    ::testing::Values(SolidCase{P::Cube, "Box", {0, 5, 0}, Vector3::down, 4.5f},
                      SolidCase{P::Sphere, "Sphere", {5, 0, 0}, Vector3::left, 4.5f},
                      SolidCase{P::Capsule, "Capsule", {0, 5, 0}, Vector3::down, 4.0f},
                      SolidCase{P::Cylinder, "ConvexMesh", {0, 5, 0}, Vector3::down, 4.0f},
                      SolidCase{P::HexPrism, "ConvexMesh", {0, 5, 0}, Vector3::down, 4.5f},
                      SolidCase{P::Cone, "ConvexMesh", {0, -5, 0}, Vector3::up, 4.5f},
                      SolidCase{P::Plane, "Mesh", {1, 5, 1}, Vector3::down, 5.0f},
                      SolidCase{P::Quad, "Mesh", {0.2f, 0.2f, -5}, Vector3::forward, 5.0f}),
    [](const ::testing::TestParamInfo<SolidCase>& i) { return std::string(Primitives::Name(i.param.type)); });

// The table tests are registered as Shapes/SolidPrimitives, so plain tests can use the bare name
// beside them.
TEST(SolidPrimitives, BodiesComeToRestOnEachOther) {
  test::TestWorld t;
  CreateSolidPrimitive(PrimitiveType::Plane, "Ground");
  GameObject* crate = CreateSolidPrimitive(PrimitiveType::Cube, "Crate");
  crate->transform()->SetPosition(Vector3(-2, 3, 0));
  crate->AddComponent<Rigidbody>();
  // A moving cylinder collides as its hull: it stands on its flat end.
  GameObject* drum = CreateSolidPrimitive(PrimitiveType::Cylinder, "Drum");
  drum->transform()->SetPosition(Vector3(2, 3, 0));
  drum->AddComponent<Rigidbody>();
  t.Seconds(3);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.06f);
  // The drum is 2 high and 1 wide, so a centre at 1.0 means upright, while lying on its side would
  // give 0.5.
  EXPECT_NEAR(drum->transform()->position().y, 1.0f, 0.06f);
}

TEST(SolidPrimitives, GoesUnderItsParent) {
  test::TestWorld t;
  GameObject* parent = GameObject::Create("Stage");
  // An explicit name replaces the one taken from the shape.
  GameObject* go = CreateSolidPrimitive(PrimitiveType::Sphere, "Ball", parent->transform());
  EXPECT_EQ(go->name, "Ball");
  EXPECT_EQ(go->transform()->parent(), parent->transform());
}

}  // namespace
