#pragma once
// A joint between this object's Rigidbody and connectedBody (or the world when none),
// with each of the six axes locked, limited or free, and spring drives towards
// targetPosition / targetRotation. Joint space: X = axis, Y = secondaryAxis, Z = their
// cross product, at anchor. Settings are plain fields, applied at every fixed step.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class Rigidbody;
class PhysicsSystem;

enum class ConfigurableJointMotion { Locked, Limited, Free };

// The spring is solved as a soft constraint (stable when stiff); maximumForce is kept for
// scene data but not enforced.
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = Mathf::Infinity;
};

struct SoftJointLimit {
  float limit = 0;  // units for the linear limit, degrees for angles
};

class ConfigurableJoint : public Component {
 public:
  ConfigurableJoint();
  ~ConfigurableJoint() override;

  Ref<Rigidbody> connectedBody;
  Vector3 anchor{0, 0, 0};            // in this object's local space
  Vector3 connectedAnchor{0, 0, 0};   // in the connected body's local space (world without one)
  bool autoConfigureConnectedAnchor = true;  // connectedAnchor from anchor when the joint is made
  Vector3 axis{1, 0, 0};
  Vector3 secondaryAxis{0, 1, 0};

  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimit lowAngularXLimit;   // degrees, usually negative
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;      // symmetric, at most 90
  SoftJointLimit angularZLimit;      // symmetric

  // Position drives along the joint's X, Y and Z; the anchor is pulled to -targetPosition
  // (joint space) from where it started.
  JointDrive xDrive, yDrive, zDrive;
  Vector3 targetPosition{0, 0, 0};
  // Angular drives. targetRotation is in joint space, relative to the starting pose: the body
  // turns to startRotation * inverse(targetRotation) (so the inverse of an animated bone's
  // change of local rotation makes the bone follow it).
  JointDrive angularXDrive, angularYZDrive;
  Quaternion targetRotation = Quaternion::identity;

  bool enableCollision = false;  // between the two joined bodies
  float breakForce = Mathf::Infinity;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  // Makes the Bullet constraint when both bodies exist; applies the settings.
  void Apply(PhysicsSystem& sys);
  void Drop(PhysicsSystem& sys);

  PhysicsSystem* system_ = nullptr;
  Ref<Rigidbody> self_;

  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
  Rigidbody* builtBody_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
  Vector3 builtAnchor_, builtConnectedAnchor_, builtAxis_, builtSecondary_;
  bool builtCollision_ = false;
  // The joint frame on the connected side (its object space, or the world) when first made:
  // drive targets are relative to it, across rebuilds of the bodies.
  Quaternion startRot_;
  Vector3 startConnPos_;
  bool hasStart_ = false;
  bool wasEnabled_ = true;
  // What the constraint was last given (limits: low and high; drives: spring and damper), so
  // that settings unchanged since are not set again at every step.
  float appliedLimits_[6][2] = {};
  float appliedDrives_[6][2] = {};
};

}  // namespace engine
