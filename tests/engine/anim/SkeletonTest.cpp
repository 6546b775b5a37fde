#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(Skeleton, BonesHaveTheirNamesAndHangFromTheirParents) {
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
  EXPECT_EQ(kHumanBoneCount, 17);
  for (const auto& row : table) {
    EXPECT_STREQ(HumanBoneName(row.bone), row.name);
    EXPECT_EQ(HumanBoneFromName(row.name), row.bone) << row.name;
    EXPECT_EQ(HumanBoneParent(row.bone), row.parent) << row.name;
  }
  // Every bone but the hips hangs from one listed before it, so a skeleton builds in order.
  for (int i = 1; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBone>(i);
    EXPECT_LT(static_cast<int>(HumanBoneParent(bone)), i) << HumanBoneName(bone);
  }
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
  Vector3 handAt = hand->position();
  // Something else (a ragdoll, a script) turns bones; the same pose again puts them back.
  head->SetLocalRotation(Quaternion::Euler(0, 50, 0));
  sk->GetBone(HumanBone::LeftUpperArm)->SetLocalRotation(Quaternion::identity);
  sk->GetBone(HumanBone::Hips)->SetLocalPosition(Vector3(1, 2, 3));
  sk->ApplyPose(pose);
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const Quaternion& q = sk->GetBone(static_cast<HumanBone>(i))->localRotation();
    const Quaternion& want = pose.rotation[static_cast<std::size_t>(i)];
    EXPECT_TRUE(q.x == want.x && q.y == want.y && q.z == want.z && q.w == want.w) << HumanBoneName(static_cast<HumanBone>(i));
  }
  EXPECT_LT((sk->GetBone(HumanBone::Hips)->localPosition() - Vector3(0, 0.76f, 0)).magnitude(), 1e-6f);
  EXPECT_LT((hand->position() - handAt).magnitude(), 1e-6f);  // the world matrices follow
}
