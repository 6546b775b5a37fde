#pragma once
// Switches a humanoid's bones to physics and back. StartRagdoll gives the main bones rigid
// bodies, colliders and joints, so the body falls where it was hit; BlendToAnimation takes
// the physics away and eases the bones from where they lie to the animated pose. The
// character's object does not move: the body slides back to it over the blend.
#include <functional>
#include <vector>

#include "engine/anim/RagdollParts.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;

class Ragdoll : public Behaviour {
 public:
  float totalMass = 40;
  // Seconds lying before blending back by itself; 0 waits for BlendToAnimation.
  float blendBackAfter = 0;
  float blendSeconds = 0.5f;
  // Hits closer together than this (game seconds) are ignored.
  float hitInterval = 0;

  // Called on every accepted hit, and when a blend back to animation ends.
  std::vector<std::function<void()>> onHit;
  std::vector<std::function<void()>> onBlendEnd;

  bool isRagdoll() const { return physical_; }
  bool isBlending() const { return blending_; }

  // Goes physical (if not yet) and pushes `part` (a bone or anything under one; null: every
  // body) with `force`. A zero force just lets the body fall.
  void StartRagdoll(Transform* part = nullptr, const Vector3& force = Vector3::zero,
                    ForceMode mode = ForceMode::Impulse);
  void StartRagdoll(HumanBone part, const Vector3& force, ForceMode mode = ForceMode::Impulse);
  void StartRagdoll(Collider* part, const Vector3& force, ForceMode mode = ForceMode::Impulse);
  // Back to the animation over `seconds` (negative: blendSeconds; 0: at once).
  void BlendToAnimation(float seconds = -1);

  Skeleton* skeleton() const { return skeleton_.get(); }
  void SetSkeleton(Skeleton* s) { skeleton_ = s; }
  // The body of a bone while physical, else null.
  Rigidbody* GetBody(HumanBone bone) const;
  // The bone whose body carries `t` (a bone or a piece under one); Count if none.
  HumanBone PartOf(const Transform* t) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void GoPhysical();
  void Push(HumanBone part, const Vector3& force, ForceMode mode);
  void FinishBlend();

  Ref<Skeleton> skeleton_;
  RagdollParts parts_;
  bool physical_ = false;
  bool blending_ = false;
  float lying_ = 0;
  float blendTime_ = 0;
  float blendDuration_ = 0;
  double lastHit_ = -1e9;
  Quaternion fromRotation_[kHumanBoneCount];
  Vector3 fromPosition_[kHumanBoneCount];
};

}  // namespace engine
