/*
 * Builds two skeletons under one object, one posed by an animator and one carried by physics, and
 * makes the second chase the first. Build records the animated bones' starting rotations; each
 * FixedUpdate measures them again and gives the joints the difference as their target. Both
 * measurements go through Relative, so they can be compared.
 */
#include "engine/anim/ActiveRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The bone's rotation relative to the bone whose body its joint holds on to: its own local
// rotation times those of the bones without bodies in between (the spine, the neck).
Quaternion Relative(const Skeleton& sk, HumanBone b) {
  Quaternion q = sk.GetBone(b)->localRotation();
  if (b == HumanBone::Hips) return q;
  HumanBone joined = RagdollParts::BodyBoneOf(HumanBoneParent(b));
  // Parents go on the left: with one bone p in between the result is local(p) * local(b). Reaching
  // Count ends the walk too.
  for (HumanBone p = HumanBoneParent(b); p != joined && p != HumanBone::Count; p = HumanBoneParent(p))
    q = sk.GetBone(p)->localRotation() * q;
  return q;
}

}  // namespace

ActiveRagdoll* ActiveRagdoll::Build(Transform* parent, const HumanoidLook& look, Rigidbody* root,
                                    const JointDrive& drive) {
  BatchScope batch(World::current());
  GameObject* go = GameObject::Create(look.name, parent);
  if (parent) go->layer = parent->gameObject()->layer;

  GameObject* animated = GameObject::Create("Animated", go->transform());
  animated->layer = go->layer;
  Skeleton* animatedSkeleton = Skeleton::Create(animated);
  auto* animator = animated->AddComponent<Animator>();
  animator->SetSkeleton(animatedSkeleton);
  animator->SetController(Humanoid::DefaultController());

  HumanoidLook physicalLook = look;
  physicalLook.name = "Physical";
  physicalLook.ragdoll = false;
  physicalLook.scale = 1;
  // The scale sits on the shared parent, so both skeletons get it once; leaving it in physicalLook
  // too would turn a scale of 2 into 4.
  if (look.scale != 1) go->transform()->SetLocalScale(Vector3(look.scale, look.scale, look.scale));
  Humanoid* h = Humanoid::Build(go->transform(), physicalLook);
  // Physics moves these bones; their own animator would fight it.
  h->skeleton()->followAnimator = false;
  h->animator()->SetEnabled(false);

  auto* a = go->AddComponent<ActiveRagdoll>();
  a->animated_ = animatedSkeleton;
  a->humanoid_ = h;
  a->parts_.Build(h->skeleton(), 40, drive);
  // Must be taken here, before the animator first steps: every later target is measured from this
  // pose.
  for (int i = 0; i < kHumanBoneCount; ++i)
    a->anchor_[static_cast<std::size_t>(i)] = Relative(*animatedSkeleton, static_cast<HumanBone>(i));
  if (root) {
    auto* j = h->skeleton()->GetBone(HumanBone::Hips)->gameObject()->AddComponent<ConfigurableJoint>();
    j->connectedBody = root;
    j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
    j->angularXDrive = drive;
    j->angularYZDrive = drive;
    a->hipJoint_ = j;
  }
  return a;
}

Animator* ActiveRagdoll::animator() const {
  Skeleton* s = animated_.get();
  return s ? s->GetComponent<Animator>() : nullptr;
}

Rigidbody* ActiveRagdoll::GetBody(HumanBone bone) const {
  return bone == HumanBone::Count ? nullptr : parts_[bone].body.get();
}

ConfigurableJoint* ActiveRagdoll::GetJoint(HumanBone bone) const {
  // The hips' joint is kept apart from parts_, as only Build with a root makes it; without one
  // this gives null.
  if (bone == HumanBone::Hips) return hipJoint_.get();
  return bone == HumanBone::Count ? nullptr : parts_[bone].joint.get();
}

void ActiveRagdoll::SetSpring(float spring) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (ConfigurableJoint* j = GetJoint(static_cast<HumanBone>(i))) {
      // Dampers and force limits stay as Build set them.
      j->angularXDrive.positionSpring = spring;
      j->angularYZDrive.positionSpring = spring;
    }
}

void ActiveRagdoll::FixedUpdate() {
  Skeleton* sk = animated_.get();
  if (!follow || !sk) return;
  // The animation steps once a frame; the joints take its latest pose at every fixed step.
  for (int i = 0; i < kHumanBoneCount; ++i) {
    auto b = static_cast<HumanBone>(i);
    ConfigurableJoint* j = GetJoint(b);
    if (!j) continue;
    // The identity in the starting pose. A bone that stood at 10 degrees and is now at 40 about
    // the same axis gives a target of -30.
    j->targetRotation = Quaternion::Inverse(Relative(*sk, b)) * anchor_[static_cast<std::size_t>(i)];
  }
}

}  // namespace engine
