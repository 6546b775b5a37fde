#include "engine/anim/RagdollParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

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
  float lowX;    // angular X limits, degrees, in the bones' own sense (+X swings a hanging limb back)
  float highX;
  float twist;   // angular Y limit, either way
  float tilt;    // angular Z limit, either way
};

// Sized to the default humanoid; a scaled character scales its colliders with it.
constexpr BodyDef kDefs[] = {
    {HumanBone::Hips, HumanBone::Count, 0.21f, Shape::Box, {0, -0.02f, 0}, {0.36f, 0.22f, 0.24f}, 0, 0, 0, 0},
    {HumanBone::Chest, HumanBone::Hips, 0.21f, Shape::Box, {0, 0.03f, 0}, {0.40f, 0.38f, 0.26f}, -30, 30, 20, 20},
    {HumanBone::Head, HumanBone::Chest, 0.08f, Shape::Sphere, {0, 0.17f, 0}, {0.2f, 0, 0}, -40, 40, 40, 30},
    {HumanBone::LeftUpperArm, HumanBone::Chest, 0.04f, Shape::Capsule, {0, -0.13f, 0}, {0.065f, 0.32f, 0}, -160, 160, 60, 80},
    {HumanBone::LeftLowerArm, HumanBone::LeftUpperArm, 0.03f, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.36f, 0}, -140, 5, 10, 10},
    {HumanBone::RightUpperArm, HumanBone::Chest, 0.04f, Shape::Capsule, {0, -0.13f, 0}, {0.065f, 0.32f, 0}, -160, 160, 60, 80},
    {HumanBone::RightLowerArm, HumanBone::RightUpperArm, 0.03f, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.36f, 0}, -140, 5, 10, 10},
    {HumanBone::LeftUpperLeg, HumanBone::Hips, 0.10f, Shape::Capsule, {0, -0.19f, 0}, {0.085f, 0.46f, 0}, -100, 40, 20, 40},
    {HumanBone::LeftLowerLeg, HumanBone::LeftUpperLeg, 0.06f, Shape::Capsule, {0, -0.2f, 0}, {0.075f, 0.46f, 0}, -5, 140, 5, 5},
    {HumanBone::RightUpperLeg, HumanBone::Hips, 0.10f, Shape::Capsule, {0, -0.19f, 0}, {0.085f, 0.46f, 0}, -100, 40, 20, 40},
    {HumanBone::RightLowerLeg, HumanBone::RightUpperLeg, 0.06f, Shape::Capsule, {0, -0.2f, 0}, {0.075f, 0.46f, 0}, -5, 140, 5, 5},
};

const BodyDef* Def(HumanBone b) {
  for (const BodyDef& d : kDefs)
    if (d.bone == b) return &d;
  return nullptr;
}

}  // namespace

bool RagdollParts::HasBody(HumanBone bone) { return Def(bone) != nullptr; }

HumanBone RagdollParts::BodyBoneOf(HumanBone bone) {
  for (; bone != HumanBone::Count; bone = HumanBoneParent(bone))
    if (HasBody(bone)) return bone;
  return HumanBone::Count;
}

void RagdollParts::Build(Skeleton* sk, float totalMass, const JointDrive& drive) {
  if (built_ || !sk) return;
  // The colliders of the skeleton's owner (a character's own capsule) do not touch the parts.
  std::vector<Collider*> ownColliders = sk->gameObject()->GetComponents<Collider>();
  for (const BodyDef& d : kDefs) {
    Transform* bone = sk->GetBone(d.bone);
    if (!bone) continue;
    GameObject* go = bone->gameObject();
    RagdollPart& p = (*this)[d.bone];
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
    p.body = body;
    p.collider = c;
    if (d.joinedTo != HumanBone::Count) {
      auto* j = go->AddComponent<ConfigurableJoint>();
      j->connectedBody = (*this)[d.joinedTo].body.get();
      j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
      j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
      // The joint counts its X angle the other way round from a bone's Euler X. Limits hold
      // from the pose the body had when it went physical.
      j->lowAngularXLimit.limit = -d.highX;
      j->highAngularXLimit.limit = -d.lowX;
      j->angularYLimit.limit = d.twist;
      j->angularZLimit.limit = d.tilt;
      j->angularXDrive = drive;
      j->angularYZDrive = drive;
      p.joint = j;
    }
  }
  built_ = true;
}

void RagdollParts::Destroy() {
  for (RagdollPart& p : parts_)
    if (p.joint) DestroyImmediate(p.joint.get());
  for (RagdollPart& p : parts_) {
    if (p.collider) DestroyImmediate(p.collider.get());
    if (p.body) DestroyImmediate(p.body.get());
    p = RagdollPart{};
  }
  built_ = false;
}

}  // namespace engine
