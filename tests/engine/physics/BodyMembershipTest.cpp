// Which body a collider belongs to as bodies come and go around it, and the order of a
// body's parts: only what changed is looked at again, so every change must reach it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// Outer > Inner > Part; the part has a box collider, nobody has a body yet.
struct Chain {
  GameObject* outer = GameObject::Create("Outer");
  GameObject* inner = GameObject::Create("Inner", outer->transform());
  GameObject* part = GameObject::Create("Part", inner->transform());
  Collider* collider = nullptr;
  Chain() {
    outer->transform()->SetPosition(Vector3(0, 5, 0));
    part->transform()->SetLocalPosition(Vector3(1, 0, 0));
    collider = part->AddComponent<BoxCollider>();
  }
  static Rigidbody* Kinematic(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    return rb;
  }
};

struct MembershipCase {
  const char* what;
  std::function<void(Chain&)> change;
  const char* body;  // the object whose body the collider belongs to afterwards, or null
};

TEST(BodyMembership, FollowsBodiesAddedAndRemovedAroundTheCollider) {
  const MembershipCase cases[] = {
      {"no body anywhere", [](Chain&) {}, nullptr},
      {"a body on the outer object", [](Chain& c) { Chain::Kinematic(c.outer); }, "Outer"},
      {"a body on its own object", [](Chain& c) { Chain::Kinematic(c.part); }, "Part"},
      {"an inner body under an outer one takes it",
       [](Chain& c) {
         Chain::Kinematic(c.outer);
         EXPECT_EQ(c.collider->attachedRigidbody(), c.outer->GetComponent<Rigidbody>());
         Chain::Kinematic(c.inner);
       },
       "Inner"},
      {"the inner body destroyed gives it back to the outer",
       [](Chain& c) {
         Chain::Kinematic(c.outer);
         Rigidbody* in = Chain::Kinematic(c.inner);
         EXPECT_EQ(c.collider->attachedRigidbody(), in);
         DestroyImmediate(in);
       },
       "Outer"},
      {"the inner body switched off", [](Chain& c) {
         Chain::Kinematic(c.outer);
         Chain::Kinematic(c.inner)->SetEnabled(false);
       },
       "Outer"},
      {"the only body destroyed leaves it on its own",
       [](Chain& c) {
         Rigidbody* rb = Chain::Kinematic(c.outer);
         EXPECT_EQ(c.collider->attachedRigidbody(), rb);
         DestroyImmediate(rb);
       },
       nullptr},
      {"the part moved out from under the body",
       [](Chain& c) {
         Chain::Kinematic(c.outer);
         EXPECT_NE(c.collider->attachedRigidbody(), nullptr);
         c.part->transform()->SetParent(nullptr);
       },
       nullptr},
      {"the part moved under another body",
       [](Chain& c) {
         Chain::Kinematic(c.outer);
         GameObject* other = GameObject::Create("Other");
         Chain::Kinematic(other);
         EXPECT_EQ(c.collider->attachedRigidbody(), c.outer->GetComponent<Rigidbody>());
         c.part->transform()->SetParent(other->transform());
       },
       "Other"},
  };
  for (const MembershipCase& mc : cases) {
    SCOPED_TRACE(mc.what);
    test::TestWorld t;
    Chain c;
    t.Frames(2);
    mc.change(c);
    t.Frames(2);
    Rigidbody* rb = c.collider->attachedRigidbody();
    if (!mc.body) {
      EXPECT_EQ(rb, nullptr);
    } else {
      ASSERT_NE(rb, nullptr);
      EXPECT_EQ(rb->gameObject()->name, mc.body);
    }
    // Found where it is, as part of that body or on its own.
    RaycastHit hit;
    Vector3 at = c.part->transform()->position();
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 0, -5), Vector3::forward, hit));
    EXPECT_EQ(hit.collider, c.collider);
    EXPECT_EQ(hit.rigidbody, rb);
  }
}

std::string PartName(int i) {
  std::string s = "Part";
  s += std::to_string(i);  // not "Part" + ...: g++ 12 warns wrongly on it
  return s;
}

// A body of three parts, each hit where it is: after a part is switched off and on again
// (it then comes last) every hit still names the right part.
TEST(BodyMembership, EveryPartOfABodyIsHitAsItself) {
  test::TestWorld t;
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Collider* parts[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* p = GameObject::Create(PartName(i), root->transform());
    p->transform()->SetLocalPosition(Vector3(float(i) * 3, 0, 0));
    parts[i] = p->AddComponent<SphereCollider>();
  }
  auto expectHits = [&] {
    for (int i = 0; i < 3; ++i) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Vector3(float(i) * 3, 0, -5), Vector3::forward, hit)) << i;
      EXPECT_EQ(hit.collider, parts[i]) << i;
      EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>()) << i;
    }
  };
  t.Frames(2);
  expectHits();
  parts[0]->SetEnabled(false);
  t.Frames(1);
  RaycastHit none;
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward, none, 10.0f));
  parts[0]->SetEnabled(true);
  expectHits();
  t.Frames(2);
  expectHits();
}

// A part grown on its body is hit at its new size from the next step on.
TEST(BodyMembership, APartScaledOnItsBodyGetsItsNewSize) {
  test::TestWorld t;
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  root->AddComponent<SphereCollider>()->SetRadius(0.25f);
  GameObject* arm = GameObject::Create("Arm", root->transform());
  arm->transform()->SetLocalPosition(Vector3(3, 0, 0));
  Collider* armBox = arm->AddComponent<BoxCollider>();  // 1 x 1 x 1
  t.Frames(2);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(4.5f, 0, -5), Vector3::forward, hit, 10.0f));
  arm->transform()->SetLocalScale(Vector3(4, 1, 1));
  t.Frames(2);
  ASSERT_TRUE(Physics::Raycast(Vector3(4.5f, 0, -5), Vector3::forward, hit, 10.0f));
  EXPECT_EQ(hit.collider, armBox);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// Bodies made and destroyed in the frame they were made, among many that stay.
TEST(BodyMembership, BodiesThatComeAndGoInOneFrameLeaveNothingBehind) {
  test::TestWorld t;
  std::vector<GameObject*> stay, go;
  for (int i = 0; i < 20; ++i) stay.push_back(test::Box("Stay", Vector3(float(i) * 2, 0, 0), Vector3(1, 1, 1)));
  t.Frames(1);
  for (int i = 0; i < 20; ++i) {
    GameObject* b = test::Ball("Go", Vector3(float(i) * 2, 10, 0));
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    go.push_back(b);
  }
  EXPECT_NE(go[3]->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  for (GameObject* b : go) DestroyImmediate(b);
  t.Frames(2);
  for (int i = 0; i < 20; ++i) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(float(i) * 2, 20, 0), Vector3::down, hit)) << i;
    EXPECT_EQ(hit.collider->gameObject(), stay[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(PhysicsSystem::Current()->colliders().size(), 20u);
}

}  // namespace
