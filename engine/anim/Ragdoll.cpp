/*
 * Hands a character over from animation to physics and eases it back. StartRagdoll stops the
 * skeleton following the animator, builds the bodies and pushes them; Update counts the time spent
 * lying; BlendToAnimation records the pose and drops the bodies; LateUpdate eases the bones until
 * FinishBlend gives them back to the animator. At most one of physical_ and blending_ is set, and
 * with neither set the animator is in charge.
 */
#include "engine/anim/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace engine {

void Ragdoll::Awake() {
  // A skeleton given through SetSkeleton is kept; otherwise the search tries this object first,
  // then its children.
  if (!skeleton_) {
    Skeleton* s = GetComponent<Skeleton>();
    if (!s) s = gameObject()->GetComponentInChildren<Skeleton>(true);
    skeleton_ = s;
  }
}

Rigidbody* Ragdoll::GetBody(HumanBone bone) const {
  if (bone == HumanBone::Count) return nullptr;
  return parts_[bone].body.get();
}

// Climbs to the nearest ancestor that is a bone, then maps it to the bone that carries a body.
// Count means nothing was found, and Push takes that as the whole body.
HumanBone Ragdoll::PartOf(const Transform* t) const {
  Skeleton* sk = skeleton_.get();
  if (!sk) return HumanBone::Count;
  for (; t; t = t->parent()) {
    HumanBone b = sk->BoneOf(t);
    if (b != HumanBone::Count) return RagdollParts::BodyBoneOf(b);
  }
  return HumanBone::Count;
}

void Ragdoll::GoPhysical() {
  Skeleton* sk = skeleton_.get();
  if (!sk) return;
  sk->followAnimator = false;
  parts_.Build(sk, totalMass);
  // Carry the motion of the character's own body, when it has one.
  if (auto* own = GetComponent<Rigidbody>(); own && !own->isKinematic() && own->velocity() != Vector3::zero)
    for (HumanBone b : RagdollParts::kBodyBones)
      if (Rigidbody* body = GetBody(b)) body->SetVelocity(own->velocity());
  physical_ = true;
  lying_ = 0;
}

void Ragdoll::Push(HumanBone part, const Vector3& force, ForceMode mode) {
  if (force == Vector3::zero) return;
  // Bodies made this frame are not in the simulation yet, so the push goes in as a change of
  // velocity, which they keep until their first step.
  float dt = Time::fixedDeltaTime();
  // Impulse 10 on mass 2 adds a speed of 5; Force 100 on the same mass with a step of 0.02 adds 1.
  // The mass floor prevents a division by zero.
  auto push = [&](Rigidbody* b) {
    if (!b) return;
    float m = Mathf::Max(b->mass(), 1e-4f);
    Vector3 dv = mode == ForceMode::Impulse          ? force / m
                 : mode == ForceMode::VelocityChange ? force
                 : mode == ForceMode::Force          ? force * (dt / m)
                                                     : force * dt;
    b->SetVelocity(b->velocity() + dv);
  };
  if (part != HumanBone::Count) {
    push(GetBody(part));
    return;
  }
  // Each body gets the full force, not a share of it.
  for (HumanBone b : RagdollParts::kBodyBones) push(GetBody(b));
}

void Ragdoll::StartRagdoll(Transform* part, const Vector3& force, ForceMode mode) {
  StartRagdoll(PartOf(part), force, mode);
}

void Ragdoll::StartRagdoll(Collider* part, const Vector3& force, ForceMode mode) {
  StartRagdoll(part ? PartOf(part->transform()) : HumanBone::Count, force, mode);
}

void Ragdoll::StartRagdoll(HumanBone part, const Vector3& force, ForceMode mode) {
  if (!skeleton_) return;
  double now = Time::timeAsDouble();
  // A hit that comes too soon is dropped whole, with neither push nor listeners. An interval of 0
  // lets every hit through.
  if (hitInterval > 0 && now - lastHit_ < hitInterval) return;
  lastHit_ = now;
  blending_ = false;
  // A hit on a body already lying only pushes it: the bodies are not rebuilt and the lying time
  // runs on. A hit during a blend cancels the blend and builds them anew.
  if (!physical_) GoPhysical();
  Push(part, force, mode);
  // Runs over a copy, so a listener can change onHit during the loop.
  auto listeners = onHit;
  Ref<Ragdoll> self(this);  // a listener may destroy it
  for (auto& f : listeners)
    if (f) CallSafely(self.get(), "a ragdoll hit listener", f);
}

void Ragdoll::BlendToAnimation(float seconds) {
  if (!physical_ || !skeleton_) return;
  Skeleton* sk = skeleton_.get();
  // The pose is taken while the bodies still exist, as the starting point of the blend.
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (Transform* b = sk->GetBone(static_cast<HumanBone>(i))) {
      fromRotation_[i] = b->localRotation();
      fromPosition_[i] = b->localPosition();
    }
  parts_.Destroy();
  physical_ = false;
  blending_ = true;
  blendTime_ = 0;
  // A negative time means the default blendSeconds; 0 finishes at once, so LateUpdate never
  // divides by zero.
  blendDuration_ = seconds < 0 ? blendSeconds : seconds;
  if (blendDuration_ <= 0) FinishBlend();
}

void Ragdoll::FinishBlend() {
  blending_ = false;
  if (Skeleton* sk = skeleton_.get()) {
    Animator* a = GetComponent<Animator>();
    const SkeletonPose* pose = a ? a->lastPose() : nullptr;
    // Lands exactly on the animator's last pose, or on the reset pose when there is none, before
    // the animator takes over again.
    sk->ResetPose();
    if (pose) sk->ApplyPose(*pose);
    sk->followAnimator = true;
  }
  auto listeners = onBlendEnd;
  Ref<Ragdoll> self(this);  // a listener may destroy it
  for (auto& f : listeners)
    if (f) CallSafely(self.get(), "a ragdoll blend-end listener", f);
}

void Ragdoll::Update() {
  // With blendBackAfter at 0 or less the body lies until BlendToAnimation is called.
  if (!physical_ || blendBackAfter <= 0) return;
  lying_ += Time::deltaTime();
  if (lying_ >= blendBackAfter) BlendToAnimation(blendSeconds);
}

void Ragdoll::LateUpdate() {
  // After the animators: ease from the pose the body lay in to the one they just sampled.
  if (!blending_) return;
  Skeleton* sk = skeleton_.get();
  if (!sk) {
    blending_ = false;
    return;
  }
  blendTime_ += Time::deltaTime();
  if (blendTime_ >= blendDuration_) {
    FinishBlend();
    return;
  }
  // Slow at both ends: a quarter of the way through the time, the weight is about 0.16; halfway,
  // 0.5.
  float w = Mathf::SmoothStep(0, 1, blendTime_ / blendDuration_);
  Animator* a = GetComponent<Animator>();
  const SkeletonPose* pose = a ? a->lastPose() : nullptr;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    auto bone = static_cast<HumanBone>(i);
    Transform* b = sk->GetBone(bone);
    if (!b) continue;
    Quaternion toRot = pose ? pose->rotation[i] : Quaternion::identity;
    // Only bone 0, the hips, takes an offset from the pose; the others return to their rest
    // position, which also mends any stretch the physics left.
    Vector3 toPos = sk->RestPosition(bone) + (i == 0 && pose ? pose->hipsOffset : Vector3::zero);
    b->SetLocalRotation(Quaternion::Slerp(fromRotation_[i], toRot, w));
    b->SetLocalPosition(fromPosition_[i] + (toPos - fromPosition_[i]) * w);
  }
}

}  // namespace engine
