/*
 * Checks the table of human bones and the way poses travel down a skeleton's transforms. The first
 * test compares names, lookups and parents; the others create a Skeleton under an owner object,
 * fill a SkeletonPose and hand it to ApplyPose. They then look at local rotations, world matrices
 * and transform versions after poses, outside edits, owner moves and changes of parent. World
 * matrices are read between the steps, so a stale cached one would show up at the next check.
 */
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(Skeleton, BonesHaveTheirNamesAndHangFromTheirParents) {
  // Count in the parent column means no parent, which holds for the hips as the root of the bones.
  const struct {
    HumanBone bone;
    const char* name;
    HumanBone parent;
  } table[] = {
      {HumanBone::Hips, "Hips", HumanBone::Count},
      {HumanBone::Spine, "Spine", HumanBone::Hips},
      {HumanBone::Head, "Head", HumanBone::Neck},
      {HumanBone::LeftUpperArm, "LeftUpperArm", HumanBone::Chest},
      {HumanBone::LeftHand, "LeftHand", HumanBone::LeftLowerArm},
      {HumanBone::RightLowerArm, "RightLowerArm", HumanBone::RightUpperArm},
      {HumanBone::LeftUpperLeg, "LeftUpperLeg", HumanBone::Hips},
      {HumanBone::RightFoot, "RightFoot", HumanBone::RightLowerLeg},
  };
  // Pinned so that adding or removing a bone fails here and draws attention to the table and to
  // code that walks bones by index.
  EXPECT_EQ(kHumanBoneCount, 17);
  for (const auto& row : table) {
    EXPECT_STREQ(HumanBoneName(row.bone), row.name);
    EXPECT_EQ(HumanBoneFromName(row.name), row.bone) << row.name;
    EXPECT_EQ(HumanBoneParent(row.bone), row.parent) << row.name;
  }
  // Every bone but the hips hangs from one listed before it, so a skeleton builds in order.
  for (int i = 1; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBone>(i);
    // The loop starts at 1 because the hips' parent is Count, 17, which could never be below their
    // own index.
    EXPECT_LT(static_cast<int>(HumanBoneParent(bone)), i) << HumanBoneName(bone);
  }
  // Unknown input gives a sentinel in both directions: a name that is no bone maps to Count, and
  // Count maps back to an empty string.
  EXPECT_EQ(HumanBoneFromName("Tail"), HumanBone::Count);
  EXPECT_STREQ(HumanBoneName(HumanBone::Count), "");
}

TEST(Skeleton, AppliedPosesReachEveryBoneWhateverMovedItBefore) {
  test::TestWorld t;
  auto* owner = GameObject::Create("Owner");
  Skeleton* sk = Skeleton::Create(owner);
  Transform* hand = sk->GetBone(HumanBone::LeftHand);
  Transform* head = sk->GetBone(HumanBone::Head);
  SkeletonPose pose;
  pose[HumanBone::LeftUpperArm] = Quaternion::Euler(-40, 0, 10);
  pose.hipsOffset = Vector3(0, -0.1f, 0);
  sk->ApplyPose(pose);
  // Remembered as a value before the bones are disturbed, as the reference for the second
  // ApplyPose of the same pose.
  Vector3 handAt = hand->position();
  // Something else (a ragdoll, a script) turns bones; the same pose again puts them back.
  head->SetLocalRotation(Quaternion::Euler(0, 50, 0));
  // Three kinds of bone are disturbed: the head, which the pose never set, an arm it did set, and
  // the hips, whose position it also drives. Skipping bones because the pose is unchanged since
  // last time would leave these edits in place.
  sk->GetBone(HumanBone::LeftUpperArm)->SetLocalRotation(Quaternion::identity);
  sk->GetBone(HumanBone::Hips)->SetLocalPosition(Vector3(1, 2, 3));
  sk->ApplyPose(pose);
  for (int i = 0; i < kHumanBoneCount; ++i) {
    // Compared exactly, since a pose's rotations are to arrive in the bones unaltered. Bones not
    // named in the pose are held to its default entries.
    const Quaternion& q = sk->GetBone(static_cast<HumanBone>(i))->localRotation();
    const Quaternion& want = pose.rotation[static_cast<std::size_t>(i)];
    EXPECT_TRUE(q.x == want.x && q.y == want.y && q.z == want.z && q.w == want.w) << HumanBoneName(static_cast<HumanBone>(i));
  }
  // The hips' offset is added to their rest position, not to where they were left: 0.86 - 0.1 =
  // 0.76, with no trace of (1, 2, 3).
  EXPECT_LT((sk->GetBone(HumanBone::Hips)->localPosition() - Vector3(0, 0.76f, 0)).magnitude(), 1e-6f);
  EXPECT_LT((hand->position() - handAt).magnitude(), 1e-6f);  // the world matrices follow
}

// Posing marks the bones' subtrees in one pass: what hangs from a bone (a hand's mesh) has a
// fresh world matrix after every pose, after its owner moves, and after the hierarchy changes.
TEST(Skeleton, WorldMatricesBelowTheBonesFollowPosesAndMovesOfTheOwner) {
  test::TestWorld t;
  auto* owner = GameObject::Create("Owner");
  Skeleton* sk = Skeleton::Create(owner);
  Transform* hand = sk->GetBone(HumanBone::LeftHand);
  Transform* glove = GameObject::Create("Glove", hand)->transform();
  glove->SetLocalPosition({0, -0.1f, 0.05f});
  // Rebuilds the world matrix from local values alone, multiplying parents on the left up to the
  // root. It never reads localToWorldMatrix, so it can't share a stale cache with the code being
  // checked.
  auto fresh = [](const Transform* x) {
    Matrix4x4 m = Matrix4x4::TRS(x->localPosition(), x->localRotation(), x->localScale());
    for (const Transform* p = x->parent(); p; p = p->parent())
      m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  };
  // Reading every bone's matrix here also brings the caches up to date, so the next change has to
  // mark them stale again. SCOPED_TRACE names the stage in any failure.
  auto expectFresh = [&](const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < kHumanBoneCount; ++i) {
      const Transform* b = sk->GetBone(static_cast<HumanBone>(i));
      const Matrix4x4 want = fresh(b);
      for (int k = 0; k < 16; ++k) ASSERT_NEAR(b->localToWorldMatrix().m[k], want.m[k], 1e-5f) << HumanBoneName(static_cast<HumanBone>(i));
    }
    const Matrix4x4 want = fresh(glove);
    for (int k = 0; k < 16; ++k) ASSERT_NEAR(glove->localToWorldMatrix().m[k], want.m[k], 1e-5f) << "glove";
  };
  // One number drives several bones at once: 10 tilts the spine by 10 degrees, turns the upper arm
  // by -20 and 10, and lowers the hips by 0.1. Different arguments therefore change the whole
  // chain above the glove.
  auto pose = [](float a) {
    SkeletonPose p;
    p[HumanBone::Spine] = Quaternion::Euler(a, 0, 0);
    p[HumanBone::LeftUpperArm] = Quaternion::Euler(-2 * a, 0, a);
    p[HumanBone::LeftHand] = Quaternion::Euler(0, a, 0);
    p.hipsOffset = Vector3(0, -0.01f * a, 0);
    return p;
  };
  expectFresh("at rest");
  sk->ApplyPose(pose(10));
  expectFresh("posed");
  unsigned v = glove->version();
  owner->transform()->SetPosition({2, 0, 5});
  EXPECT_GT(glove->version(), v);
  expectFresh("owner moved");
  // Taken again after the owner's move, so the next increase can only come from the pose.
  v = glove->version();
  sk->ApplyPose(pose(20));
  EXPECT_GT(glove->version(), v);
  expectFresh("posed again");
  // Only the hand turns: the glove moves, the other arm keeps its version.
  unsigned other = sk->GetBone(HumanBone::RightHand)->version();
  // Starts from the pose already applied, so the left hand is the sole difference. Any other
  // argument would move the spine and with it the right hand.
  SkeletonPose handOnly = pose(20);
  handOnly[HumanBone::LeftHand] = Quaternion::Euler(0, 0, 45);
  sk->ApplyPose(handOnly);
  EXPECT_EQ(sk->GetBone(HumanBone::RightHand)->version(), other);
  expectFresh("the hand alone");
  // A bone taken out from under the hips and things added below still follow.
  sk->GetBone(HumanBone::RightUpperArm)->SetParent(owner->transform());
  GameObject::Create("Ring", glove)->transform()->SetLocalPosition({0, 0, 0.1f});
  // The right upper arm now hangs from the owner, outside the hips' subtree. Marking only what
  // lies below the hips would miss it, so the pose has to follow the current parents.
  sk->ApplyPose(pose(30));
  expectFresh("after the hierarchy changed");
  // Turning the owner has to reach both the hips' subtree and the arm that now hangs directly from
  // it.
  owner->transform()->SetEulerAngles({0, 90, 0});
  expectFresh("owner turned");
}
