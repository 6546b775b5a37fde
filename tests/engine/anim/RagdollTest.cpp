/*
 * Drops humanoids into physics with StartRagdoll and checks where the bones end up, which bones
 * carry bodies and how control returns to the animation. A test builds a character in a fresh
 * TestWorld, starts the ragdoll, steps simulated time with Seconds or Frames, then reads bone
 * positions, state flags and callback counts. Hits land on named bones, on transforms below them
 * or on colliders, and PartOf shows which body answers for a given transform. Callbacks are
 * attached before the call that should fire them, since onHit runs inside StartRagdoll itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The box is 1 high and centred at y = -0.5, so its top lies at y = 0 and a bone's world y reads
// directly as its height above the floor.
void Floor() {
  auto* go = GameObject::Create("Floor");
  go->transform()->SetPosition({0, -0.5f, 0});
  go->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
}

struct Fall {
  Vector3 head;
  Vector3 hips;
};

// A character hit on the head from the front, left to lie for `seconds`.
Fall HitAndLie(test::TestWorld& t, Humanoid*& h, double seconds) {
  // The floor is added here, so a caller passes in a world without one.
  Floor();
  h = Humanoid::Build(nullptr);
  t.Seconds(0.2);
  h->ragdoll()->StartRagdoll(h->skeleton()->GetBone(HumanBone::Head), {0, 0, -5}, ForceMode::Impulse);
  t.Seconds(seconds);
  // Positions are returned by value, so a result can still be compared after its world has been
  // destroyed.
  return {h->skeleton()->GetBone(HumanBone::Head)->position(), h->skeleton()->GetBone(HumanBone::Hips)->position()};
}

}  // namespace

TEST(RagdollTest, HitBodyFallsBackwardsAndLies) {
  test::TestWorld t;
  Humanoid* h = nullptr;
  int hits = 0;
  Floor();
  h = Humanoid::Build(nullptr);
  Ragdoll* r = h->ragdoll();
  r->onHit.push_back([&] { ++hits; });
  t.Seconds(0.2);
  // The standing height is the baseline: the head has to start above 1.3 for the later limit of
  // 0.6 to prove a fall.
  float standingHead = h->skeleton()->GetBone(HumanBone::Head)->position().y;
  EXPECT_GT(standingHead, 1.3f);
  EXPECT_FALSE(r->isRagdoll());

  // The target is the mesh below the head bone, not the bone itself, so the hit has to be resolved
  // upwards to the head's body.
  r->StartRagdoll(h->skeleton()->GetBone(HumanBone::Head)->Find("HeadModel"), {0, 0, -5}, ForceMode::Impulse);
  EXPECT_TRUE(r->isRagdoll());
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(r->GetBody(HumanBone::Head));
  EXPECT_TRUE(r->GetBody(HumanBone::LeftLowerLeg));
  EXPECT_FALSE(r->GetBody(HumanBone::LeftHand));  // rides on the forearm
  EXPECT_TRUE(h->skeleton()->GetBone(HumanBone::Chest)->gameObject()->GetComponent<ConfigurableJoint>());

  t.Seconds(3);
  Vector3 head = h->skeleton()->GetBone(HumanBone::Head)->position();
  // Checked first because a z of minus infinity would satisfy the "pushed backwards" limit below.
  ASSERT_TRUE(std::isfinite(head.x) && std::isfinite(head.y) && std::isfinite(head.z));
  EXPECT_LT(head.y, 0.6f);     // down on the floor
  EXPECT_GT(head.y, -0.1f);    // not through it
  EXPECT_LT(head.z, -0.3f);    // pushed backwards
  EXPECT_TRUE(r->isRagdoll());  // stays down until told
}

TEST(RagdollTest, BlendsBackToTheAnimationWithItsEvent) {
  test::TestWorld t;
  Humanoid* h = nullptr;
  HitAndLie(t, h, 2);
  Ragdoll* r = h->ragdoll();
  int ends = 0;
  r->onBlendEnd.push_back([&] { ++ends; });

  r->BlendToAnimation(0.5f);
  // No time is stepped between the call and these checks, so the bodies have to be gone at once,
  // with the blend running on bare transforms.
  EXPECT_FALSE(r->isRagdoll());
  EXPECT_TRUE(r->isBlending());
  EXPECT_FALSE(r->GetBody(HumanBone::Hips));
  EXPECT_FALSE(h->skeleton()->GetBone(HumanBone::Hips)->gameObject()->GetComponent<Rigidbody>());
  t.Seconds(0.25);
  EXPECT_EQ(ends, 0);
  float midway = h->skeleton()->GetBone(HumanBone::Head)->position().y;
  // 0.25 + 0.35 = 0.6 s, just past the 0.5 s blend, while the first stop at 0.25 s was halfway
  // through it.
  t.Seconds(0.35);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(r->isBlending());
  float head = h->skeleton()->GetBone(HumanBone::Head)->position().y;
  EXPECT_GT(head, 1.3f);  // standing again, idling
  EXPECT_LT(midway, head);
  EXPECT_TRUE(h->skeleton()->followAnimator);
  // Extra time after the end shows that the event fires once per blend and not on every later
  // frame.
  t.Seconds(0.5);
  EXPECT_EQ(ends, 1);
}

TEST(RagdollTest, BlendsBackByItselfAfterItsDelay) {
  test::TestWorld t;
  Floor();
  Humanoid* h = Humanoid::Build(nullptr);
  Ragdoll* r = h->ragdoll();
  r->blendBackAfter = 1;
  r->blendSeconds = 0.2f;
  int ends = 0;
  r->onBlendEnd.push_back([&] { ++ends; });
  r->StartRagdoll();
  t.Seconds(0.9);
  EXPECT_TRUE(r->isRagdoll());
  // The delay of 1 s plus the blend of 0.2 s ends at 1.2 s. The first check at 0.9 s falls before
  // the delay is up, this one at 1.3 s after the blend is over.
  t.Seconds(0.4);
  EXPECT_FALSE(r->isRagdoll());
  EXPECT_EQ(ends, 1);
}

TEST(RagdollTest, HitsInsideTheIntervalAreIgnored) {
  test::TestWorld t;
  Floor();
  Humanoid* h = Humanoid::Build(nullptr);
  Ragdoll* r = h->ragdoll();
  r->hitInterval = 0.5f;
  int hits = 0;
  r->onHit.push_back([&] { ++hits; });
  t.Frames(1);
  r->StartRagdoll(HumanBone::Chest, {0, 0, 2});
  r->StartRagdoll(HumanBone::Chest, {0, 0, 2});
  EXPECT_EQ(hits, 1);
  // 0.6 s outlasts the 0.5 s interval, so the third hit counts, whereas the second came with no
  // time passed since the first.
  t.Seconds(0.6);
  r->StartRagdoll(HumanBone::Chest, {0, 0, 2});
  EXPECT_EQ(hits, 2);
}

TEST(RagdollTest, SameHitGivesTheSameFall) {
  // Declared outside the two scopes so that the first world is gone before the second is built and
  // nothing carries over between the runs. The comparisons are exact, with no tolerance, because
  // the simulation has to repeat bit for bit.
  Fall a, b;
  {
    test::TestWorld t;
    Humanoid* h = nullptr;
    a = HitAndLie(t, h, 1.5);
  }
  {
    test::TestWorld t;
    Humanoid* h = nullptr;
    b = HitAndLie(t, h, 1.5);
  }
  EXPECT_EQ(a.head.x, b.head.x);
  EXPECT_EQ(a.head.y, b.head.y);
  EXPECT_EQ(a.hips.z, b.hips.z);
}

TEST(RagdollTest, HitsFindTheBodyThatCarriesThePart) {
  test::TestWorld t;
  Humanoid* h = Humanoid::Build(nullptr);
  Ragdoll* r = h->ragdoll();
  Transform* root = h->gameObject()->transform();
  struct Case {
    const char* path;  // under the character's object
    HumanBone part;
  };
  // A transform belongs to the closest bone at or above it that has a body. Neck has none and goes
  // to Chest, Spine goes to Hips, and the cap deep in the hair climbs to Head.
  const Case cases[] = {
      {"Hips/Spine/Chest/Neck/Head/HeadModel", HumanBone::Head},
      {"Hips/Spine/Chest/Neck/Head/Hair/Hair_0/Cap", HumanBone::Head},
      {"Hips/Spine/Chest/Neck", HumanBone::Chest},
      {"Hips/Spine", HumanBone::Hips},
      {"Hips/Spine/Body", HumanBone::Hips},
      {"Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", HumanBone::LeftLowerArm},
      {"Hips/RightUpperLeg/RightLowerLeg/RightFoot/Shoe", HumanBone::RightLowerLeg},
  };
  for (const Case& c : cases) {
    Transform* part = root->Find(c.path);
    ASSERT_TRUE(part) << c.path;
    EXPECT_EQ(r->PartOf(part), c.part) << c.path;
  }
  // Count stands for "no part": the character's root lies above the hips, so the upward search
  // finds nothing.
  EXPECT_EQ(r->PartOf(root), HumanBone::Count);
  EXPECT_EQ(r->PartOf(nullptr), HumanBone::Count);

  // A hit on a collider goes to the body that carries it.
  r->StartRagdoll();
  ASSERT_TRUE(r->isRagdoll());
  Collider* shin = h->skeleton()->GetBone(HumanBone::LeftLowerLeg)->gameObject()->GetComponent<Collider>();
  ASSERT_TRUE(shin);
  // Kept as a copy so that only the change made by the hit is measured. VelocityChange ignores
  // mass, so a push of 2 along z must add 2 whatever the shin weighs.
  Vector3 before = r->GetBody(HumanBone::LeftLowerLeg)->velocity();
  r->StartRagdoll(shin, {0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_NEAR(r->GetBody(HumanBone::LeftLowerLeg)->velocity().z - before.z, 2.0f, 1e-4f);
  // No step has run since the ragdoll started, so the joints have had no chance to pass the push
  // on to the other leg.
  EXPECT_NEAR(r->GetBody(HumanBone::RightLowerLeg)->velocity().z, 0.0f, 1e-4f);
}
