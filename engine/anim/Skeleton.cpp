/*
 * Builds a humanoid's bone transforms from its proportions and carries poses onto and off them.
 * Create makes the objects and keeps their rest positions; ApplyPose writes a pose's rotations and
 * the hips' place, and ReadPose takes the same values back. Tables and arrays are indexed by the
 * bone's enum value. ApplyPose writes through a flat batch whose slots, kept in boneAt_, hold only
 * while that batch is current, so a stale one is laid out again first.
 */
#include "engine/anim/Skeleton.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

#define HUMAN_BONE_NAME(name, parent) #name,
constexpr const char* kNames[kHumanBoneCount] = {HUMAN_BONES(HUMAN_BONE_NAME)};
#undef HUMAN_BONE_NAME

#define HUMAN_BONE_PARENT(name, parent) HumanBone::parent,
constexpr HumanBone kParents[kHumanBoneCount] = {HUMAN_BONES(HUMAN_BONE_PARENT)};
#undef HUMAN_BONE_PARENT

}  // namespace

const char* HumanBoneName(HumanBone bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kNames[i] : "";
}

HumanBone HumanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (name == kNames[i]) return static_cast<HumanBone>(i);
  return HumanBone::Count;
}

// Count gives Count again, so a walk up the parents ends after the hips: LeftFoot, LeftLowerLeg,
// LeftUpperLeg, Hips, Count.
HumanBone HumanBoneParent(HumanBone bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kParents[i] : HumanBone::Count;
}

SkeletonPose SkeletonPose::Blend(const SkeletonPose& a, const SkeletonPose& b, float t) {
  t = Mathf::Clamp01(t);
  SkeletonPose out;
  for (int i = 0; i < kHumanBoneCount; ++i) out.rotation[i] = Quaternion::Slerp(a.rotation[i], b.rotation[i], t);
  out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
  return out;
}

Skeleton* Skeleton::Create(GameObject* owner, const SkeletonProportions& p) {
  const float side[2] = {-1.0f, 1.0f};  // left is -x
  // Each entry is relative to the parent bone, so heights add up: with the defaults the chest
  // stands at 0.86 + 0.10 + 0.20 = 1.16 and a foot at 0.86 - 0.05 - 0.38 - 0.37 = 0.06.
  std::array<Vector3, kHumanBoneCount> rest{};
  auto at = [&](HumanBone b) -> Vector3& { return rest[static_cast<int>(b)]; };
  at(HumanBone::Hips) = {0, p.hipsHeight, 0};
  at(HumanBone::Spine) = {0, p.spine, 0};
  at(HumanBone::Chest) = {0, p.chest, 0};
  at(HumanBone::Neck) = {0, p.neck, 0};
  at(HumanBone::Head) = {0, p.head, 0};
  for (int s = 0; s < 2; ++s) {
    // Arms and legs both come in threes, so one offset serves them: LeftUpperArm is 5 and
    // RightUpperArm 8, LeftUpperLeg 11 and RightUpperLeg 14.
    int o = s * 3;  // Right* follow Left* in the enumeration
    rest[static_cast<int>(HumanBone::LeftUpperArm) + o] = {side[s] * p.shoulderWidth, p.shoulderHeight, 0};
    rest[static_cast<int>(HumanBone::LeftLowerArm) + o] = {0, -p.upperArm, 0};
    rest[static_cast<int>(HumanBone::LeftHand) + o] = {0, -p.lowerArm, 0};
    rest[static_cast<int>(HumanBone::LeftUpperLeg) + o] = {side[s] * p.hipWidth, -0.05f, 0};
    rest[static_cast<int>(HumanBone::LeftLowerLeg) + o] = {0, -p.upperLeg, 0};
    rest[static_cast<int>(HumanBone::LeftFoot) + o] = {0, -p.lowerLeg, 0};
  }

  std::array<Transform*, kHumanBoneCount> made{};
  for (int i = 0; i < kHumanBoneCount; ++i) {
    HumanBone parent = kParents[i];
    // The parent is already in made because the list puts it before its children; another order
    // would pass null here.
    Transform* parentT = parent == HumanBone::Count ? owner->transform() : made[static_cast<int>(parent)];
    GameObject* go = GameObject::Create(kNames[i], parentT);
    go->layer = owner->layer;
    go->transform()->SetLocalPosition(rest[i]);
    made[i] = go->transform();
  }
  auto* sk = owner->AddComponent<Skeleton>();
  for (int i = 0; i < kHumanBoneCount; ++i) sk->bones_[i] = made[i];
  sk->rest_ = rest;
  sk->proportions_ = p;
  return sk;
}

HumanBone Skeleton::BoneOf(const Transform* t) const {
  // Without this a null argument would match a bone whose reference has gone null.
  if (!t) return HumanBone::Count;
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (bones_[i].get() == t) return static_cast<HumanBone>(i);
  return HumanBone::Count;
}

namespace {

// Bit for bit, so 0 and -0 differ; that costs a needless write but never skips a needed one.
bool Same(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void Skeleton::LayOut() {
  batch_.Reset(bones_[0].get());
  for (int i = 0; i < kHumanBoneCount; ++i) {
    Transform* b = bones_[i].get();
    boneAt_[i] = static_cast<std::int16_t>(b && batch_.current() ? batch_.IndexOf(b) : -1);
  }
}

void Skeleton::ApplyPose(const SkeletonPose& pose) {
  if (!batch_.current()) LayOut();
  // A bone already holding its value exactly (a still limb) is left alone: nothing below it
  // needs working out again. The rest are written together and what lies below them marked
  // in one pass.
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const int at = boneAt_[i];
    Transform* b = at >= 0 ? batch_.at(at) : bones_[i].get();
    if (!b || Same(b->localRotation(), pose.rotation[i])) continue;
    if (at >= 0) batch_.SetLocalRotation(at, pose.rotation[i]);
    else b->SetLocalRotation(pose.rotation[i]);
  }
  // Only the hips take a position from the pose; the other bones keep the local positions they
  // have.
  if (Transform* hips = boneAt_[0] >= 0 ? batch_.at(boneAt_[0]) : bones_[0].get()) {
    Vector3 p = rest_[0] + pose.hipsOffset;
    if (!Same(hips->localPosition(), p)) {
      if (boneAt_[0] >= 0) batch_.SetLocalPosition(boneAt_[0], p);
      else hips->SetLocalPosition(p);
    }
  }
  batch_.Commit();
}

void Skeleton::PrefetchBones() const {
  if (!followAnimator || !batch_.current()) return;
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (boneAt_[i] >= 0) batch_.at(boneAt_[i])->PrefetchWorld();
}

SkeletonPose Skeleton::ReadPose() const {
  SkeletonPose pose;
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (Transform* b = bones_[i].get()) pose.rotation[i] = b->localRotation();
  // Hips at height 0.80 over a rest of 0.86 read as -0.06. The other bones' positions are not part
  // of a pose.
  if (Transform* hips = bones_[0].get()) pose.hipsOffset = hips->localPosition() - rest_[0];
  return pose;
}

// Puts back each bone's position too, which ApplyPose does not, so bones shifted by physics return
// to their places.
void Skeleton::ResetPose() {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (Transform* b = bones_[i].get()) {
      b->SetLocalRotation(Quaternion::identity);
      b->SetLocalPosition(rest_[i]);
    }
}

}  // namespace engine
