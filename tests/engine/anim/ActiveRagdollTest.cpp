/*
 * Checks a ragdoll whose physical skeleton chases a second, animated one. The animator moves the
 * animated skeleton, its local rotations become the target rotations of the joints, and the joint
 * springs pull the rigidbodies towards them. The tests follow that path in order: the parts built,
 * the targets written, then the movement of an arm. Each test makes its TestWorld before it builds
 * a ragdoll, and time passes through that world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/ActiveRagdoll.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// An active ragdoll whose hips are held still, so only the limbs move.
ActiveRagdoll* Hung() {
  ActiveRagdoll* a = ActiveRagdoll::Build(nullptr);
  a->GetBody(HumanBone::Hips)->SetIsKinematic(true);
  return a;
}

float HandHeight(ActiveRagdoll* a) {
  return a->humanoid()->skeleton()->GetBone(HumanBone::RightLowerArm)->position().y;
}

}  // namespace

TEST(ActiveRagdollTest, BuildsAnAnimatedCopyAndDrivenBodies) {
  test::TestWorld t;
  auto* holder = GameObject::Create("Holder");
  auto* rb = holder->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  ActiveRagdoll* a = ActiveRagdoll::Build(nullptr, {}, rb);
  ASSERT_TRUE(a->animator());
  ASSERT_TRUE(a->animatedSkeleton());
  ASSERT_TRUE(a->humanoid());
  EXPECT_NE(a->animatedSkeleton(), a->humanoid()->skeleton());
  // The physical skeleton's own animator has to be off, or it would write the bones that physics
  // is moving.
  EXPECT_FALSE(a->humanoid()->animator()->enabled());
  ASSERT_TRUE(a->GetJoint(HumanBone::Hips));
  EXPECT_EQ(a->GetJoint(HumanBone::Hips)->connectedBody.get(), rb);
  for (HumanBone b : RagdollParts::kBodyBones) {
    EXPECT_TRUE(a->GetBody(b)) << HumanBoneName(b);
    ASSERT_TRUE(a->GetJoint(b)) << HumanBoneName(b);
    EXPECT_GT(a->GetJoint(b)->angularXDrive.positionSpring, 0);
  }
  a->SetSpring(200);
  EXPECT_EQ(a->GetJoint(HumanBone::LeftUpperLeg)->angularYZDrive.positionSpring, 200);
}

TEST(ActiveRagdollTest, JointTargetsTakeTheAnimatedPose) {
  test::TestWorld t;
  ActiveRagdoll* a = Hung();
  a->animator()->SetBool("Dead", true);  // a pose that holds still once played out
  t.Seconds(1.5);
  Skeleton* anim = a->animatedSkeleton();
  // An arm joins the chest directly; the chest joins the hips across the spine.
  Quaternion arm = anim->GetBone(HumanBone::RightUpperArm)->localRotation();
  EXPECT_TRUE(a->GetJoint(HumanBone::RightUpperArm)->targetRotation == Quaternion::Inverse(arm));
  // Parent rotation first: the product takes the chest into the hips' frame, and quaternion
  // products depend on their order.
  Quaternion chest = anim->GetBone(HumanBone::Spine)->localRotation() * anim->GetBone(HumanBone::Chest)->localRotation();
  EXPECT_TRUE(a->GetJoint(HumanBone::Chest)->targetRotation == Quaternion::Inverse(chest));

  // With follow off the targets freeze: Win moves the animated arm, yet the joint still holds the
  // inverse of the rotation copied above.
  a->follow = false;
  a->animator()->SetBool("Dead", false);
  a->animator()->SetBool("Win", true);
  t.Seconds(0.5);
  EXPECT_TRUE(a->GetJoint(HumanBone::RightUpperArm)->targetRotation == Quaternion::Inverse(arm));
}

TEST(ActiveRagdollTest, PhysicalArmsFollowTheAnimatedPose) {
  test::TestWorld t;
  ActiveRagdoll* a = Hung();
  t.Seconds(1);
  float idle = HandHeight(a);
  EXPECT_LT(idle, 1.2f);  // hanging by the side
  a->animator()->SetBool("Win", true);  // both arms up
  float raised = idle;
  // The peak is kept because the arm may swing past its target and back, so the last frame alone
  // could read low.
  for (int i = 0; i < 90; ++i) {
    t.Frames(1);
    raised = std::max(raised, HandHeight(a));
  }
  EXPECT_GT(raised, idle + 0.08f);
  // Drives off: the arms fall back down.
  a->follow = false;
  a->SetSpring(0);
  t.Seconds(2);
  EXPECT_LT(HandHeight(a), raised);
}
