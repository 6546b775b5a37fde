#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldPoseComposesThroughRotatedScaledParents) {
  test::TestWorld t;
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalEulerAngles({0, 90, 0});  // forward turns to +X
  a->SetLocalScale({2, 2, 2});
  Transform* b = GameObject::Create("b", a)->transform();
  b->SetLocalPosition({0, 0, 1});
  ExpectNear(b->position(), {12, 0, 0});
  ExpectNear(b->forward(), {1, 0, 0});
  ExpectNear(b->lossyScale(), {2, 2, 2});
  Vector3 p{3, -4, 5};
  ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  test::TestWorld t;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({5, 5, 5});
  parent->SetEulerAngles({0, 45, 0});
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({1, 2, 3});
  c->SetParent(parent);
  ExpectNear(c->position(), {1, 2, 3});
  Transform* d = GameObject::Create("d")->transform();
  d->SetLocalPosition({1, 0, 0});
  d->SetParent(parent, false);
  ExpectNear(d->localPosition(), {1, 0, 0});
  c->SetParent(nullptr);
  ExpectNear(c->position(), {1, 2, 3});
  EXPECT_EQ(parent->childCount(), 1);
}

TEST(TransformTest, SiblingOrderAndCycles) {
  test::TestWorld t;
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  Transform* c = GameObject::Create("c", root)->transform();
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  root->SetParent(a);  // would make a cycle: refused
  EXPECT_EQ(root->parent(), nullptr);
  unsigned before = a->version();
  a->SetParent(b);
  EXPECT_NE(a->version(), before);
}
