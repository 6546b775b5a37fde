#include "engine/anim/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"

// The collider classes are made here, and their members hold Bullet types.
#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

enum class Shape { Box, Sphere, Capsule };

struct BodyDef {
  HumanBone bone;
  HumanBone joinedTo;  // Count: none
  float massShare;
  Shape shape;
  Vector3 center;
  Vector3 size;  // box size; x = radius and y = height for the others
  float swing;   // angular X limit, degrees either way
  float twist;   // angular Y limit
  float tilt;    // angular Z limit
};

// Sized to the default humanoid; a scaled character scales its colliders with it.
constexpr BodyDef kDefs[] = {
    {HumanBone::Hips, HumanBone::Count, 0.21f, Shape::Box, {0, -0.02f, 0}, {0.36f, 0.22f, 0.24f}, 0, 0, 0},
    {HumanBone::Chest, HumanBone::Hips, 0.21f, Shape::Box, {0, 0.03f, 0}, {0.40f, 0.38f, 0.26f}, 30, 20, 20},
    {HumanBone::Head, HumanBone::Chest, 0.08f, Shape::Sphere, {0, 0.17f, 0}, {0.2f, 0, 0}, 40, 40, 30},
    {HumanBone::LeftUpperArm, HumanBone::Chest, 0.04f, Shape::Capsule, {0, -0.13f, 0}, {0.065f, 0.32f, 0}, 100, 60, 80},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, 0.03f, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.36f, 0}, 130, 10, 10},
    {HumanBone::RightUpperArm, HumanBone::Chest, 0.04f, Shape::Capsule, {0, -0.13f, 0}, {0.065f, 0.32f, 0}, 100, 60, 80},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, 0.03f, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.36f, 0}, 130, 10, 10},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, 0.10f, Shape::Capsule, {0, -0.19f, 0}, {0.085f, 0.46f, 0}, 90, 20, 40},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, 0.06f, Shape::Capsule, {0, -0.2f, 0}, {0.075f, 0.46f, 0}, 130, 5, 5},
    {HumanBone::RightUpperLeg, HumanBone::Hips, 0.10f, Shape::Capsule, {0, -0.19f, 0}, {0.085f, 0.46f, 0}, 90, 20, 40},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, 0.06f, Shape::Capsule, {0, -0.2f, 0}, {0.075f, 0.46f, 0}, 130, 5, 5},
};

constexpr int Index(HumanBone b) { return static_cast<int>(b); }

}  // namespace

void Ragdoll::Awake() {
  if (!skeleton_) {
    Skeleton* s = GetComponent<Skeleton>();
    if (!s) s = gameObject()->GetComponentInChildren<Skeleton>(true);
    skeleton_ = s;
  }
}

Rigidbody* Ragdoll::GetBody(HumanBone bone) const {
  if (bone == HumanBone::Count) return nullptr;
  return parts_[Index(bone)].body.get();
}

HumanBone Ragdoll::PartOf(const Transform* t) const {
  Skeleton* sk = skeleton_.get();
  if (!sk) return HumanBone::Count;
  for (; t; t = t->parent()) {
    HumanBone b = sk->BoneOf(t);
    for (; b != HumanBone::Count; b = HumanBoneParent(b))
      for (const BodyDef& d : kDefs)
        if (d.bone == b) return b;
    if (sk->BoneOf(t) != HumanBone::Count) return HumanBone::Count;
  }
  return HumanBone::Count;
}

void Ragdoll::GoPhysical() {
  Skeleton* sk = skeleton_.get();
  if (!sk) return;
  sk->followAnimator = false;
  // Carry the motion of the character's own body, when it has one.
  Vector3 carried;
  if (auto* own = GetComponent<Rigidbody>(); own && !own->isKinematic()) carried = own->velocity();
  std::vector<Collider*> ownColliders = gameObject()->GetComponents<Collider>();

  for (const BodyDef& d : kDefs) {
    Transform* bone = sk->GetBone(d.bone);
    if (!bone) continue;
    GameObject* go = bone->gameObject();
    Part& p = parts_[Index(d.bone)];
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(totalMass * d.massShare);
    body->SetDrag(0.1f);
    body->SetAngularDrag(1.0f);
    Collider* c = nullptr;
    switch (d.shape) {
      case Shape::Box: {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetCenter(d.center);
        box->SetSize(d.size);
        c = box;
        break;
      }
      case Shape::Sphere: {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetCenter(d.center);
        sphere->SetRadius(d.size.x);
        c = sphere;
        break;
      }
      case Shape::Capsule: {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetCenter(d.center);
        capsule->SetRadius(d.size.x);
        capsule->SetHeight(d.size.y);
        capsule->SetDirection(1);
        c = capsule;
        break;
      }
    }
    for (Collider* own : ownColliders) Physics::IgnoreCollision(own, c, true);
    if (carried != Vector3::zero) body->SetVelocity(carried);
    p.body = body;
    p.collider = c;
    if (d.joinedTo != HumanBone::Count) {
      auto* j = go->AddComponent<ConfigurableJoint>();
      j->connectedBody = parts_[Index(d.joinedTo)].body.get();
      j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
      j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
      j->lowAngularXLimit.limit = -d.swing;
      j->highAngularXLimit.limit = d.swing;
      j->angularYLimit.limit = d.twist;
      j->angularZLimit.limit = d.tilt;
      p.joint = j;
    }
  }
  physical_ = true;
  lying_ = 0;
}

void Ragdoll::DropPhysics() {
  // Joints before the bodies they join.
  for (Part& p : parts_)
    if (p.joint) DestroyImmediate(p.joint.get());
  for (Part& p : parts_) {
    if (p.collider) DestroyImmediate(p.collider.get());
    if (p.body) DestroyImmediate(p.body.get());
    p = Part{};
  }
  physical_ = false;
}

void Ragdoll::Push(HumanBone part, const Vector3& force, ForceMode mode) {
  if (force == Vector3::zero) return;
  // Bodies made this frame are not in the simulation yet, so the push goes in as a change of
  // velocity, which they keep until their first step.
  float dt = Time::fixedDeltaTime();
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
  for (const BodyDef& d : kDefs) push(GetBody(d.bone));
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
  if (hitInterval > 0 && now - lastHit_ < hitInterval) return;
  lastHit_ = now;
  blending_ = false;
  if (!physical_) GoPhysical();
  Push(part, force, mode);
  auto listeners = onHit;
  for (auto& f : listeners)
    if (f) f();
}

void Ragdoll::BlendToAnimation(float seconds) {
  if (!physical_ || !skeleton_) return;
  Skeleton* sk = skeleton_.get();
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (Transform* b = sk->GetBone(static_cast<HumanBone>(i))) {
      fromRotation_[i] = b->localRotation();
      fromPosition_[i] = b->localPosition();
    }
  DropPhysics();
  blending_ = true;
  blendTime_ = 0;
  blendDuration_ = seconds < 0 ? blendSeconds : seconds;
  if (blendDuration_ <= 0) FinishBlend();
}

void Ragdoll::FinishBlend() {
  blending_ = false;
  if (Skeleton* sk = skeleton_.get()) {
    Animator* a = GetComponent<Animator>();
    const SkeletonPose* pose = a ? a->lastPose() : nullptr;
    sk->ResetPose();
    if (pose) sk->ApplyPose(*pose);
    sk->followAnimator = true;
  }
  auto listeners = onBlendEnd;
  for (auto& f : listeners)
    if (f) f();
}

void Ragdoll::Update() {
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
  float w = Mathf::SmoothStep(0, 1, blendTime_ / blendDuration_);
  Animator* a = GetComponent<Animator>();
  const SkeletonPose* pose = a ? a->lastPose() : nullptr;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    auto bone = static_cast<HumanBone>(i);
    Transform* b = sk->GetBone(bone);
    if (!b) continue;
    Quaternion toRot = pose ? pose->rotation[i] : Quaternion::identity;
    Vector3 toPos = sk->RestPosition(bone) + (i == 0 && pose ? pose->hipsOffset : Vector3::zero);
    b->SetLocalRotation(Quaternion::Slerp(fromRotation_[i], toRot, w));
    b->SetLocalPosition(fromPosition_[i] + (toPos - fromPosition_[i]) * w);
  }
}

}  // namespace engine
