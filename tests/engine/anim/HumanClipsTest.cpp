/*
 * Checks the built-in human clips as functions from a time to a skeleton pose. Some tests measure
 * the poses as numbers: finite, of unit length, different from clip to clip, closed over a loop
 * and repeatable. Others check how state names lead to clips and that sampling agrees with
 * computing the pose directly. The last applies poses to a real skeleton and reads where the bones
 * end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/HumanClips.h"
#include "engine/anim/SkeletonClip.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// NaN and infinity both fail here, in the rotations as well as in the hips offset.
bool Finite(const SkeletonPose& p) {
  for (const Quaternion& q : p.rotation)
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
  return std::isfinite(p.hipsOffset.x) && std::isfinite(p.hipsOffset.y) && std::isfinite(p.hipsOffset.z);
}

// Sum over bones of the angle between two poses, in degrees.
float Distance(const SkeletonPose& a, const SkeletonPose& b) {
  float d = 0;
  for (int i = 0; i < kHumanBoneCount; ++i) d += Quaternion::Angle(a.rotation[i], b.rotation[i]);
  // The hips offset is scaled by 100 so that it weighs in beside the angles: a shift of 0.1 adds
  // as much as 10 degrees of rotation.
  return d + (a.hipsOffset - b.hipsOffset).magnitude() * 100;
}

SkeletonPose PoseOf(const AnimationClipPtr& clip, float t) {
  // The cast is unchecked, so the clip has to be a SkeletonClip. PoseAt computes the pose
  // directly, which lets a later test compare it with what Sample returns.
  return static_cast<const SkeletonClip&>(*clip).PoseAt(t);
}

class HumanClipsTest : public ::testing::Test {
 protected:
  test::TestWorld t;
};

}  // namespace

TEST_F(HumanClipsTest, EveryClipStaysFiniteAndUnitOverItsLength) {
  for (std::string_view name : HumanClips::Names()) {
    SCOPED_TRACE(std::string(name));
    AnimationClipPtr clip = HumanClips::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0);
    // 41 samples, both ends included: i = 0 is the start and i = 40 the full length.
    for (int i = 0; i <= 40; ++i) {
      SkeletonPose p = PoseOf(clip, clip->length() * static_cast<float>(i) / 40.0f);
      ASSERT_TRUE(Finite(p));
      // The dot product of a quaternion with itself is its squared length, which must be 1 for a
      // pure rotation.
      for (const Quaternion& q : p.rotation) EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
    }
  }
}

TEST_F(HumanClipsTest, ClipsMakeDistinctPoses) {
  const auto& names = HumanClips::Names();
  std::vector<SkeletonPose> poses;
  for (std::string_view n : names) {
    AnimationClipPtr clip = HumanClips::Get(n);
    // A moment well inside each clip: one-shot clips show their main pose there.
    poses.push_back(PoseOf(clip, clip->loop() ? clip->length() * 0.3f : clip->length() * 0.6f));
  }
  // Starting j after i compares each pair once and no pose with itself.
  for (std::size_t i = 0; i < poses.size(); ++i)
    for (std::size_t j = i + 1; j < poses.size(); ++j)
      EXPECT_GT(Distance(poses[i], poses[j]), 20.0f) << names[i] << " and " << names[j];
}

TEST_F(HumanClipsTest, LoopingClipsMoveAndEndWhereTheyBegin) {
  for (const char* n : {"walk", "run", "dance", "win", "fall", "attack", "punch"}) {
    SCOPED_TRACE(n);
    AnimationClipPtr clip = HumanClips::Get(n);
    EXPECT_TRUE(clip->loop());
    SkeletonPose start = PoseOf(clip, 0);
    // Taken just before the end, since the full length may already count as the start of the next
    // loop. The limit of 1 is for the sum over all bones, so no joint can jump visibly at the
    // seam.
    EXPECT_LT(Distance(start, PoseOf(clip, clip->length() - 1e-4f)), 1.0f);
    float farthest = 0;
    // A clip that stood still would close its loop perfectly, so one of the seven points between
    // the ends must lie well away from the start.
    for (int i = 1; i < 8; ++i)
      farthest = std::max(farthest, Distance(start, PoseOf(clip, clip->length() * static_cast<float>(i) / 8.0f)));
    EXPECT_GT(farthest, 10.0f);
  }
}

TEST_F(HumanClipsTest, GameStateNamesMapToClips) {
  struct Case {
    const char* state;
    const char* clip;
  };
  // Names from the game count poses from 1 and clips count from 0, so Pose_InGame_1 is pose0 and
  // Pose_InHome_10 is pose9. Several names may share a clip, and a name that matches nothing gets
  // idle.
  const Case cases[] = {
      {"Idle", "idle"},          {"Run", "run"},
      {"Dead", "dead"},          {"Die", "dead"},
      {"Win", "win"},            {"Dance", "dance"},
      {"Dance_Win", "dance"},    {"Dance_CharSkin", "dance2"},
      {"Attack", "attack"},      {"Ulti", "ulti"},
      {"Walk_Up", "walk"},       {"Idle_InGame", "idle_ingame"},
      {"Idle_Army", "idle_army"}, {"Attack_Army_Pistol", "aim_pistol"},
      {"Attack_Army_AK", "aim_rifle"}, {"Push_Player_Other", "push"},
      {"Sitdown", "sit"},        {"isFall", "fall"},
      {"Pose_InGame_1", "pose0"}, {"Pose_InHome_10", "pose9"},
      {"pose4", "pose4"},        {"Attack_RunToEnemy", "run"},
      {"SomethingElse", "idle"}, {"", "idle"},
  };
  for (const Case& c : cases) EXPECT_EQ(HumanClips::Get(c.state)->name(), c.clip) << c.state;
  // Numbers outside 0 to 9 wrap round by ten: 13 gives 3 and -1 gives 9. A plain % in C++ would
  // leave -1 negative.
  EXPECT_EQ(HumanClips::Pose(13)->name(), "pose3");
  EXPECT_EQ(HumanClips::Pose(-1)->name(), "pose9");
}

TEST_F(HumanClipsTest, SamePoseForTheSameTime) {
  for (std::string_view n : HumanClips::Names()) {
    AnimationClipPtr clip = HumanClips::Get(n);
    SkeletonPose a = PoseOf(clip, 0.37f);
    SkeletonPose b = PoseOf(clip, 0.37f);
    for (int i = 0; i < kHumanBoneCount; ++i) {
      // Compared without tolerance: the same clip at the same time must give the very same bits.
      EXPECT_EQ(a.rotation[i].x, b.rotation[i].x);
      EXPECT_EQ(a.rotation[i].w, b.rotation[i].w);
    }
  }
}

TEST_F(HumanClipsTest, SampledPosesKeepClipsAndTimesApart) {
  // Sampling gives what the clip's function makes at that time, whatever was sampled before:
  // the same clip at other times, other clips at the same time, a clip made after one is gone.
  auto sample = [](const AnimationClip& clip, float time) {
    AnimationSample s;
    // Tells the clip that there is a skeleton to pose; without it Sample leaves the pose
    // unwritten, as the end of this test checks.
    s.hasSkeleton = true;
    clip.Sample(time, s);
    EXPECT_TRUE(s.poseWritten);
    return s.pose;
  };
  auto same = [](const SkeletonPose& a, const SkeletonPose& b) {  // exactly
    for (int i = 0; i < kHumanBoneCount; ++i) {
      const Quaternion &p = a.rotation[i], &q = b.rotation[i];
      if (p.x != q.x || p.y != q.y || p.z != q.z || p.w != q.w) return false;
    }
    return a.hipsOffset.x == b.hipsOffset.x && a.hipsOffset.y == b.hipsOffset.y && a.hipsOffset.z == b.hipsOffset.z;
  };
  AnimationClipPtr walk = HumanClips::Get("walk");
  AnimationClipPtr run = HumanClips::Get("run");
  // 0.1 comes back after 0.35, and walk is sampled on both sides of run, so a pose remembered by
  // its time alone or by its clip alone would show up as a mismatch.
  for (float time : {0.1f, 0.35f, 0.1f, 0.55f}) {  // inside both clips: Sample takes a wrapped time
    SCOPED_TRACE(time);
    EXPECT_TRUE(same(sample(*walk, time), PoseOf(walk, time)));
    EXPECT_TRUE(same(sample(*run, time), PoseOf(run, time)));
    EXPECT_TRUE(same(sample(*walk, time), PoseOf(walk, time)));
  }
  // Each clip dies at the end of its pass, and the next has the same name and may get the same
  // address. Sampled at the same time, it must still give 20 degrees and not the 10 of the clip
  // before.
  for (float angle : {10.0f, 20.0f}) {
    auto clip = std::make_shared<SkeletonClip>("nod", 1, true,
                                               [angle](float, SkeletonPose& p) { p[HumanBone::Head] = Quaternion::Euler(angle, 0, 0); });
    EXPECT_NEAR(Quaternion::Angle(sample(*clip, 0.5f)[HumanBone::Head], Quaternion::identity), angle, 0.01f);
  }
  // Without a skeleton nothing is written.
  AnimationSample none;
  walk->Sample(0.2f, none);
  EXPECT_FALSE(none.poseWritten);
}

TEST_F(HumanClipsTest, PosesReadRightOnTheBody) {
  auto* go = GameObject::Create("Body");
  Skeleton* sk = Skeleton::Create(go);
  auto hand = [&](HumanBone b) { return sk->GetBone(b)->position(); };
  auto apply = [&](const char* clip, float t) { sk->ApplyPose(PoseOf(HumanClips::Get(clip), t)); };

  apply("idle", 0);
  // Measured once in the idle pose and kept as a fixed height for the raised arms of win below.
  float shoulder = sk->GetBone(HumanBone::LeftUpperArm)->position().y;
  EXPECT_LT(hand(HumanBone::LeftHand).y, shoulder);
  EXPECT_LT(hand(HumanBone::LeftHand).x, 0);  // left is -x
  EXPECT_GT(hand(HumanBone::RightHand).x, 0);

  apply("win", 0.5f);  // arms up
  EXPECT_GT(hand(HumanBone::LeftHand).y, shoulder + 0.3f);
  EXPECT_GT(hand(HumanBone::RightHand).y, shoulder + 0.3f);

  apply("push", 0.35f);  // arms out in front
  EXPECT_GT(hand(HumanBone::RightHand).z, 0.35f);

  apply("dead", 1.0f);  // lying down: the head near the ground
  EXPECT_LT(sk->GetBone(HumanBone::Head)->position().y, 0.4f);
  EXPECT_LT(sk->GetBone(HumanBone::Hips)->position().y, 0.3f);

  apply("sit", 0);  // knees out in front at seat height
  EXPECT_GT(sk->GetBone(HumanBone::LeftLowerLeg)->position().z, 0.25f);
  EXPECT_NEAR(sk->GetBone(HumanBone::LeftLowerLeg)->position().y, 0.45f, 0.1f);

  // Leaves the pose of the last clip behind, so the foot's height is that of the skeleton itself
  // and the tolerance can be tight.
  sk->ResetPose();
  EXPECT_NEAR(sk->GetBone(HumanBone::LeftFoot)->position().y, 0.06f, 1e-4f);
}
