/*
 * Builds small jointed scenes, lets simulated time pass and checks where the bodies settle, within
 * tolerances that leave room for solver error. Each scene is created after its TestWorld, and time
 * moves only through that world's Frames and Seconds calls. Most limb tests start from MakeLimb,
 * change the joint's public fields and compare the bone's pose with the expected one. Drive
 * targets are given inverted: to turn the bone by A, the joint receives the inverse of A.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

struct Limb {
  GameObject* parent;
  GameObject* bone;
  ConfigurableJoint* joint;
};

// A kinematic parent at y = 2 and a capsule bone hanging from it by its top end.
Limb MakeLimb(bool gravity, float spring, bool connected = true) {
  Limb l;
  l.parent = GameObject::Create("Parent");
  l.parent->transform()->SetPosition(Vector3(0, 2, 0));
  l.parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
  l.bone = GameObject::Create("Bone");
  // The bone's centre is at y = 1 and its capsule is 1 high, so its top end is at 1.5. That is the
  // world point the tests expect the anchor to keep.
  l.bone->transform()->SetPosition(Vector3(0, 1, 0));
  auto* cap = l.bone->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.1f);
  cap->SetHeight(1);
  auto* rb = l.bone->AddComponent<Rigidbody>();
  rb->SetUseGravity(gravity);
  l.joint = l.bone->AddComponent<ConfigurableJoint>();
  // Left unset, the joint ties the bone to the world instead of to the parent.
  if (connected) l.joint->connectedBody = l.parent->GetComponent<Rigidbody>();
  l.joint->anchor = Vector3(0, 0.5f, 0);
  l.joint->xMotion = l.joint->yMotion = l.joint->zMotion = ConfigurableJointMotion::Locked;
  // The second value follows the spring, so 500 comes with 25, and a spring of 0 makes both zero
  // and leaves the joint without any angular drive.
  l.joint->angularXDrive = JointDrive{spring, spring / 20, Mathf::Infinity};
  l.joint->angularYZDrive = JointDrive{spring, spring / 20, Mathf::Infinity};
  return l;
}

// Free to turn 10 degrees either way about x only, and driven to 40.
Limb LimitedLimbDrivenPastItsLimit() {
  Limb l = MakeLimb(false, 500);
  l.joint->angularXMotion = ConfigurableJointMotion::Limited;
  l.joint->lowAngularXLimit.limit = -10;
  l.joint->highAngularXLimit.limit = 10;
  // With y and z locked, the total angle that the tests measure is the turn about x.
  l.joint->angularYMotion = ConfigurableJointMotion::Locked;
  l.joint->angularZMotion = ConfigurableJointMotion::Locked;
  // The target lies 30 degrees beyond the limit, so the drive keeps pressing against it.
  l.joint->targetRotation = Quaternion::Inverse(Quaternion::Euler(40, 0, 0));
  return l;
}

struct DriveCase {
  const char* name;
  Vector3 targetEuler;
  bool gravity;
  float spring;
  float toleranceDegrees;
};

class JointDrives : public ::testing::TestWithParam<DriveCase> {};

TEST_P(JointDrives, SpringDriveReachesTheTargetRotation) {
  const DriveCase& c = GetParam();
  test::TestWorld t;
  Limb l = MakeLimb(c.gravity, c.spring);
  // The joint runs for two frames before it gets a target, so the cases also cover a target that
  // changes on a live joint.
  t.Frames(2);
  // The bone should turn to follow an animated rotation A: target = inverse(A) * start.
  Quaternion animated = Quaternion::Euler(c.targetEuler);
  // The bone starts unrotated, so the start factor is the identity and the inverse alone is
  // enough.
  l.joint->targetRotation = Quaternion::Inverse(animated);
  t.Seconds(3);
  // Taking out the parent's rotation leaves the bone's turn relative to the body it is joined to,
  // which is what the target describes.
  Quaternion local = Quaternion::Inverse(l.parent->transform()->rotation()) * l.bone->transform()->rotation();
  EXPECT_LT(Quaternion::Angle(local, animated), c.toleranceDegrees);
  // The locked anchor stays put.
  EXPECT_LT(Vector3::Distance(l.bone->transform()->TransformPoint(Vector3(0, 0.5f, 0)), Vector3(0, 1.5f, 0)), 0.02f);
}

// A spring holds up a weight only by staying a little off its target. The gravity case therefore
// has a spring ten times stiffer and still allows 5 degrees, where the weightless cases allow 1.
INSTANTIATE_TEST_SUITE_P(
    ConfigurableJoint, JointDrives,
    ::testing::Values(DriveCase{"AboutX", Vector3(30, 0, 0), false, 500, 1},
                      DriveCase{"AboutY", Vector3(0, 40, 0), false, 500, 1},
                      DriveCase{"AboutZ", Vector3(0, 0, -35), false, 500, 1},
                      DriveCase{"Mixed", Vector3(20, 30, 10), false, 500, 1},
                      DriveCase{"AgainstGravity", Vector3(45, 0, 0), true, 5000, 5}),
    [](const ::testing::TestParamInfo<DriveCase>& i) { return std::string(i.param.name); });

TEST(ConfigurableJoint, FollowsAMovingTargetAndGoesLimpWithoutSpring) {
  test::TestWorld t;
  Limb l = MakeLimb(true, 2000);
  // The target steps through 0, 20, 40 and 60 degrees, with one second to catch up after each
  // step. Gravity is on, hence the wide tolerance of 6.
  for (int i = 0; i <= 60; i += 20) {
    Quaternion animated = Quaternion::Euler(float(i), 0, 0);
    l.joint->targetRotation = Quaternion::Inverse(animated);
    t.Seconds(1);
    EXPECT_LT(Quaternion::Angle(l.bone->transform()->rotation(), animated), 6) << i;
  }
  // Clearing the springs leaves the second drive value at 2000 / 20 = 100, so the bone may sink
  // slowly; the three seconds below give it time.
  l.joint->angularXDrive.positionSpring = 0;
  l.joint->angularYZDrive.positionSpring = 0;
  // At 60 degrees the centre is at 1.5 - 0.5 * cos(60) = 1.25, and hanging straight down it is at
  // 1. The bound of 1.1 tells the two apart.
  t.Seconds(3);
  // Hangs down again.
  EXPECT_LT(l.bone->transform()->position().y, 1.1f);
}

TEST(ConfigurableJoint, AngularLimitHoldsAgainstTheDrive) {
  test::TestWorld t;
  Limb l = LimitedLimbDrivenPastItsLimit();
  t.Seconds(2);
  float angle = Quaternion::Angle(Quaternion::identity, l.bone->transform()->rotation());
  // The lower bound shows that the drive really pushes the bone to its limit of 10, the upper one
  // that the limit gives way by no more than 1.5 degrees.
  EXPECT_GT(angle, 8);
  EXPECT_LT(angle, 11.5f);
}

TEST(ConfigurableJoint, WithoutConnectedBodyHoldsToTheWorld) {
  test::TestWorld t;
  Limb l = MakeLimb(true, 0, false);
  // The sideways push makes the bone swing, so the anchor has to hold under load and not merely at
  // rest.
  l.bone->GetComponent<Rigidbody>()->SetVelocity(Vector3(2, 0, 0));
  t.Seconds(2);
  EXPECT_LT(Vector3::Distance(l.bone->transform()->TransformPoint(Vector3(0, 0.5f, 0)), Vector3(0, 1.5f, 0)), 0.02f);
}

TEST(ConfigurableJoint, KeepsItsStartingPoseWhenTheBodyIsRebuilt) {
  test::TestWorld t;
  Limb l = MakeLimb(false, 500);
  t.Frames(2);
  l.joint->targetRotation = Quaternion::Inverse(Quaternion::Euler(0, 0, 30));
  t.Seconds(2);
  // Kinematic and back (a ragdoll switching): the target is still relative to the first pose.
  auto* rb = l.bone->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  t.Frames(3);
  // If the joint took the current pose as its new start here, the 30 degree target would be added
  // to the 30 already turned and the bone would end near 60.
  rb->SetIsKinematic(false);
  t.Seconds(2);
  EXPECT_LT(Quaternion::Angle(l.bone->transform()->rotation(), Quaternion::Euler(0, 0, 30)), 1);
}

}  // namespace

namespace {

TEST(ConfigurableJoint, PositionDriveMovesTheAnchorToMinusTargetPosition) {
  test::TestWorld t;
  Limb l = MakeLimb(false, 0);
  // Only x is freed. Rotation is locked below, so the bone's centre moves exactly as its anchor
  // does.
  l.joint->xMotion = ConfigurableJointMotion::Free;
  l.joint->xDrive = JointDrive{400, 40, Mathf::Infinity};
  l.joint->angularXMotion = l.joint->angularYMotion = l.joint->angularZMotion = ConfigurableJointMotion::Locked;
  // The sign is reversed as it is for rotations: a target of -0.5 brings the bone to x = +0.5.
  l.joint->targetPosition = Vector3(-0.5f, 0, 0);
  t.Seconds(3);
  EXPECT_NEAR(l.bone->transform()->position().x, 0.5f, 0.02f);
  EXPECT_NEAR(l.bone->transform()->position().y, 1, 0.02f);
  // Limited: held within the linear limit.
  l.joint->xMotion = ConfigurableJointMotion::Limited;
  // The drive still pulls towards 0.5, so the bone comes to rest against the limit at 0.2.
  l.joint->linearLimit.limit = 0.2f;
  t.Seconds(2);
  EXPECT_NEAR(l.bone->transform()->position().x, 0.2f, 0.03f);
}


// A chain of six balls hanging from the world by locked joints, a heavy one at the end, at x;
// and a ball dropped on its own floor beside it. Returns the chain's end and the ball.
struct ChainRun {
  Vector3 end;
  Vector3 ball;
};
ChainRun HangChain(int chainIterations) {
  test::TestWorld t;
  Rigidbody* above = nullptr;
  GameObject* last = nullptr;
  for (int i = 0; i < 6; ++i) {
    // Links are 0.5 apart with anchors 0.25 above their centres, so each anchor lies midway to the
    // link above. The last link weighs 4 against 1, which makes the chain hard to solve in few
    // passes.
    GameObject* link = test::Ball("Link", Vector3(0, 10 - 0.5f * float(i), 0), 0.2f, i == 5 ? 4.0f : 1.0f);
    auto* rb = link->GetComponent<Rigidbody>();
    // Only the links get this count; the dropped ball keeps its default.
    rb->SetSolverIterations(chainIterations);
    auto* j = link->AddComponent<ConfigurableJoint>();
    // Null for the first link, which therefore hangs from the world at y = 10.25.
    j->connectedBody = above;
    j->anchor = Vector3(0, 0.25f, 0);
    j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
    above = rb;
    last = link;
  }
  test::Box("Floor", Vector3(5, -0.5f, 0), Vector3(4, 1, 4));
  GameObject* ball = test::Ball("Dropped", Vector3(5, 3, 0), 0.5f);
  // The sideways speed makes the ball's path depend on its floor contact in all three axes, so a
  // disturbance from the chain would show in the result.
  ball->GetComponent<Rigidbody>()->AddForce(Vector3(1, 0, 0.5f), ForceMode::VelocityChange);
  t.Seconds(2);
  // The positions are read before the world t is destroyed at the end of this function.
  return {last->transform()->position(), ball->transform()->position()};
}

TEST(ConfigurableJoint, SolverIterationsBelongToTheBodysOwnIsland) {
  ChainRun many = HangChain(Rigidbody::kDefaultSolverIterations);
  ChainRun few = HangChain(2);
  // The chain's links are held 0.5 apart: five gaps below the world anchor at 10.25.
  const float rest = 10.25f - 0.25f - 5 * 0.5f;
  EXPECT_NEAR(many.end.y, rest, 0.05f);
  // With the default count the end stays near 7.5; with two passes it must sag at least 0.1
  // further.
  EXPECT_LT(few.end.y, many.end.y - 0.1f) << "two passes a step hold the heavy end less well";
  // The dropped ball is an island of its own: the chain's count does not touch it.
  EXPECT_EQ(few.ball.x, many.ball.x);
  // The comparison is exact on purpose: a tolerance could hide a small influence of the chain.
  EXPECT_EQ(few.ball.y, many.ball.y);
  EXPECT_EQ(few.ball.z, many.ball.z);
}

}  // namespace

namespace {

// Two balls overlapping by half, joined without collision, held in place against nothing but
// each other: they stay overlapped while the joint holds and push apart once it is gone.
struct JoinedPair {
  GameObject* a;
  GameObject* b;
  ConfigurableJoint* joint;
};

JoinedPair MakeJoinedPair() {
  JoinedPair p;
  p.a = test::Ball("A", Vector3(0, 5, 0));
  // The default radius is 0.5, so the balls would just touch at a distance of 1 and here overlap
  // by 0.5.
  p.b = test::Ball("B", Vector3(0.5f, 5, 0));
  for (GameObject* go : {p.a, p.b}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
  p.joint = p.b->AddComponent<ConfigurableJoint>();
  p.joint->connectedBody = p.a->GetComponent<Rigidbody>();
  p.joint->xMotion = p.joint->yMotion = p.joint->zMotion = ConfigurableJointMotion::Locked;
  return p;
}

float Gap(const JoinedPair& p) { return Vector3::Distance(p.a->transform()->position(), p.b->transform()->position()); }

TEST(ConfigurableJoint, JoinedBodiesCollideAgainOnceTheJointIsGone) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
    // A new world for each pass keeps the first pair out of the second run.
    test::TestWorld t;
    JoinedPair p = MakeJoinedPair();
    t.Seconds(1);
    EXPECT_NEAR(Gap(p), 0.5f, 0.01f) << "no collision between joined bodies";
    if (destroyed) DestroyImmediate(p.joint);
    else p.joint->SetEnabled(false);
    t.Seconds(1);
    // Contact pushes the centres towards a distance of 1; 0.9 allows for some remaining overlap.
    EXPECT_GT(Gap(p), 0.9f) << "pushed apart by their contact";
  }
}

TEST(ConfigurableJoint, LimitsAndDrivesChangedWhileRunningTakeEffect) {
  test::TestWorld t;
  Limb l = LimitedLimbDrivenPastItsLimit();
  t.Seconds(2);
  EXPECT_LT(Quaternion::Angle(Quaternion::identity, l.bone->transform()->rotation()), 11.5f);
  // The limits now enclose the unchanged 40 degree target, so the bone should move on without a
  // new target being set.
  l.joint->highAngularXLimit.limit = 60;
  l.joint->lowAngularXLimit.limit = -60;
  t.Seconds(2);
  EXPECT_LT(Quaternion::Angle(l.bone->transform()->rotation(), Quaternion::Euler(40, 0, 0)), 1.5f) << "wider limits let it reach";
  l.joint->angularXDrive.positionSpring = 5000;
  // The new target lies on the other side of zero, so the bone has to swing back through 60
  // degrees, with the spring changed in the same step.
  l.joint->targetRotation = Quaternion::Inverse(Quaternion::Euler(-20, 0, 0));
  t.Seconds(2);
  EXPECT_LT(Quaternion::Angle(l.bone->transform()->rotation(), Quaternion::Euler(-20, 0, 0)), 1.5f);
}

}  // namespace
