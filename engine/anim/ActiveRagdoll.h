#pragma once
// A body of physical bones that chase an animated copy of the skeleton: each main bone has a
// rigid body and a joint whose angular drives turn it towards the animated bone's local
// rotation, set at every fixed step. The animated copy has no meshes; the physical one is the
// character that shows.
//
//   <name>        ActiveRagdoll
//     Animated    Skeleton + Animator (default humanoid controller)
//     Physical    Humanoid (its own animator off)
#include <array>

#include "engine/anim/Humanoid.h"
#include "engine/anim/RagdollParts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Rigidbody;

class ActiveRagdoll : public Behaviour {
 public:
  // The hips are held to `root` (for instance a body the game moves) by a joint with the
  // same drives; without one they are free and the body must balance on its own.
  static ActiveRagdoll* Build(Transform* parent, const HumanoidLook& look = {}, Rigidbody* root = nullptr,
                              const JointDrive& drive = {2000, 40, Mathf::Infinity});

  // Off: the joints keep the last targets they were given.
  bool follow = true;

  Animator* animator() const;
  Skeleton* animatedSkeleton() const { return animated_.get(); }
  Humanoid* humanoid() const { return humanoid_.get(); }
  Rigidbody* GetBody(HumanBone bone) const;
  ConfigurableJoint* GetJoint(HumanBone bone) const;
  // The same spring on every angular drive (a low one lets the body go limp).
  void SetSpring(float spring);

  void FixedUpdate() override;

 private:
  Ref<Skeleton> animated_;
  Ref<Humanoid> humanoid_;
  Ref<ConfigurableJoint> hipJoint_;
  RagdollParts parts_;
  // The animated bones' local rotations when the joints were made: targets are relative to them.
  std::array<Quaternion, kHumanBoneCount> anchor_{};
};

}  // namespace engine
