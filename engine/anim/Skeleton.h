#pragma once
// The bones of a humanoid as named child transforms, and a pose: one local rotation per bone
// plus an offset of the hips. Bones rest with identity rotations (standing, arms down), so a
// pose's rotations are the bones' local rotations as they are.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TransformBatch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The bones, each with the one it hangs from, written once: the enum, the names and the
// parents all come from this list. A bone comes after the one it hangs from.
#define HUMAN_BONES(X)                                                                       \
  X(Hips, Count) X(Spine, Hips) X(Chest, Spine) X(Neck, Chest) X(Head, Neck)                \
  X(LeftUpperArm, Chest) X(LeftLowerArm, LeftUpperArm) X(LeftHand, LeftLowerArm)            \
  X(RightUpperArm, Chest) X(RightLowerArm, RightUpperArm) X(RightHand, RightLowerArm)       \
  X(LeftUpperLeg, Hips) X(LeftLowerLeg, LeftUpperLeg) X(LeftFoot, LeftLowerLeg)             \
  X(RightUpperLeg, Hips) X(RightLowerLeg, RightUpperLeg) X(RightFoot, RightLowerLeg)

#define HUMAN_BONE_MEMBER(name, parent) name,
enum class HumanBone { HUMAN_BONES(HUMAN_BONE_MEMBER) Count };
#undef HUMAN_BONE_MEMBER

constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// The bone's name, which is also the name of its object ("LeftUpperArm").
const char* HumanBoneName(HumanBone bone);
// Count when no bone has that name.
HumanBone HumanBoneFromName(std::string_view name);
// The bone it hangs from; Count for the hips.
HumanBone HumanBoneParent(HumanBone bone);

struct SkeletonPose {
  std::array<Quaternion, kHumanBoneCount> rotation{};
  Vector3 hipsOffset;  // added to the hips' rest position, in the skeleton's space

  Quaternion& operator[](HumanBone b) { return rotation[static_cast<int>(b)]; }
  const Quaternion& operator[](HumanBone b) const { return rotation[static_cast<int>(b)]; }
  // Slerp per bone, lerp of the offset; t is clamped.
  static SkeletonPose Blend(const SkeletonPose& a, const SkeletonPose& b, float t);
};

// Lengths of the body, in world units; the defaults make a friendly 1.8-unit figure.
struct SkeletonProportions {
  float hipsHeight = 0.86f;
  float spine = 0.10f;
  float chest = 0.20f;
  float neck = 0.22f;
  float head = 0.06f;
  float shoulderWidth = 0.27f;   // from the middle to a shoulder
  float shoulderHeight = 0.17f;  // above the chest bone
  float upperArm = 0.27f;
  float lowerArm = 0.25f;
  float hipWidth = 0.11f;
  float upperLeg = 0.38f;
  float lowerLeg = 0.37f;
};

class Skeleton : public Component {
 public:
  // Makes the bones under `owner` (Hips its child, the rest below) and a Skeleton on it.
  static Skeleton* Create(GameObject* owner, const SkeletonProportions& proportions = {});

  Transform* GetBone(HumanBone bone) const {
    return bone == HumanBone::Count ? nullptr : bones_[static_cast<int>(bone)].get();
  }
  HumanBone BoneOf(const Transform* t) const;
  const Vector3& RestPosition(HumanBone bone) const { return rest_[static_cast<int>(bone)]; }
  const SkeletonProportions& proportions() const { return proportions_; }

  void ApplyPose(const SkeletonPose& pose);
  // Asks for the bones' cache lines that ApplyPose reads and writes, ahead of it: a cold frame
  // otherwise waits for them one after another.
  void PrefetchBones() const;
  // The bones' current local rotations and the hips' offset from rest.
  SkeletonPose ReadPose() const;
  // Rest pose: identity rotations, bones at their rest positions.
  void ResetPose();

  // While false the animator samples but leaves the bones alone (a ragdoll moves them).
  bool followAnimator = true;

 private:
  void LayOut();

  std::array<Ref<Transform>, kHumanBoneCount> bones_{};
  std::array<Vector3, kHumanBoneCount> rest_{};
  SkeletonProportions proportions_;
  // The hips' subtree laid out flat for posing, and each bone's place in it (-1: not in it,
  // set one by one).
  TransformBatch batch_;
  std::array<std::int16_t, kHumanBoneCount> boneAt_{};
};

}  // namespace engine
