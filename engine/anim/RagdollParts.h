#pragma once
// The physical parts of a humanoid's ragdoll: a rigid body and a collider on each main bone
// and a joint to the body of the bone above it. Shared by Ragdoll and ActiveRagdoll.
#include <array>

#include "engine/anim/Skeleton.h"
#include "engine/core/Object.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine {

class Collider;
class Rigidbody;

struct RagdollPart {
  Ref<Rigidbody> body;
  Ref<Collider> collider;
  Ref<ConfigurableJoint> joint;  // none on the hips
};

class RagdollParts {
 public:
  // Bones that get a body; the others ride on their parent's.
  static constexpr HumanBone kBodyBones[] = {
      HumanBone::Hips,          HumanBone::Chest,         HumanBone::Head,         HumanBone::LeftUpperArm,
      HumanBone::LeftLowerArm,  HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::LeftUpperLeg,
      HumanBone::LeftLowerLeg,  HumanBone::RightUpperLeg, HumanBone::RightLowerLeg};

  static bool HasBody(HumanBone bone);
  // The nearest bone at or above `bone` that has a body.
  static HumanBone BodyBoneOf(HumanBone bone);

  // Makes the parts on the skeleton's bones as they stand now. The joints get `drive` on
  // both angular drives (a zero spring leaves them limp).
  void Build(Skeleton* skeleton, float totalMass, const JointDrive& drive = {});
  // Joints first, then colliders and bodies, at once.
  void Destroy();
  bool built() const { return built_; }

  RagdollPart& operator[](HumanBone b) { return parts_[static_cast<std::size_t>(b)]; }
  const RagdollPart& operator[](HumanBone b) const { return parts_[static_cast<std::size_t>(b)]; }

 private:
  std::array<RagdollPart, kHumanBoneCount> parts_{};
  bool built_ = false;
};

}  // namespace engine
