#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"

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
