/*
 * Turns the joint's plain fields into a Bullet six-axis spring constraint and keeps the two in
 * step. Enabling hands the joint to the current PhysicsSystem, and disabling or destroying it
 * takes it off again. Apply drops the constraint when a body is lacking, rebuilds it when bodies,
 * anchors, axes or the collision flag change, then passes on limits, drives and break force. The
 * starting pose outlives a rebuild unless the frame itself changed, because drive targets are
 * measured from it.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The joint's frame in its body's object space: X = axis, Y = secondary axis made
// perpendicular, Z = X x Y.
Quaternion JointBasis(const Vector3& axis, const Vector3& secondary) {
  Vector3 x = axis.normalized();
  if (x == Vector3::zero) x = Vector3::right;
  Vector3 y = Vector3::ProjectOnPlane(secondary, x).normalized();
  // A secondary axis parallel to the axis projects to zero, so a world direction steps in, chosen
  // so that it is not nearly parallel too. With axis and secondary both (0,1,0), x.y is 1, up is
  // refused and forward becomes Y.
  if (y == Vector3::zero) y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward, x).normalized();
  Vector3 z = Vector3::Cross(x, y);
  // btMatrix3x3 takes its numbers row by row, so the three axes end up as columns and the rotation
  // maps joint space to object space.
  btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion q;
  m.getRotation(q);
  return FromBt(q).normalized();
}

// The tolerance is on the squared distance: points less than 1e-6 apart count as equal, so
// rounding noise does not force a rebuild.
bool Same(const Vector3& a, const Vector3& b) { return Vector3::SqrMagnitude(a - b) < 1e-12f; }

// Bullet's limit setter wraps both angles (two fmods); a limit set before is not set again.
void SetAxisLimit(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion m, float lo, float hi,
                  float (&applied)[6][2]) {
  switch (m) {
    case ConfigurableJointMotion::Locked: lo = hi = 0; break;
    case ConfigurableJointMotion::Limited: break;
    // Bullet reads a low limit above the high one as a free axis, and equal limits as a locked
    // one.
    case ConfigurableJointMotion::Free: lo = 1, hi = -1; break;
  }
  float* last = applied[index];
  if (last[0] == lo && last[1] == hi) return;
  last[0] = lo;
  last[1] = hi;
  c.setLimit(index, lo, hi);
}

void SetDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& d, float target, float (&applied)[6][2]) {
  bool on = d.positionSpring > 0 || d.positionDamper > 0;
  float* last = applied[index];
  if (!on) {
    // On a new constraint the cache holds NaN, which differs from 0, so the spring is switched off
    // once explicitly; later calls find 0 and skip it.
    if (last[0] != 0 || last[1] != 0) c.enableSpring(index, false);
    last[0] = last[1] = 0;
    return;
  }
  if (last[0] != d.positionSpring || last[1] != d.positionDamper) {
    c.enableSpring(index, true);
    c.setStiffness(index, d.positionSpring);
    c.setDamping(index, d.positionDamper);
    last[0] = d.positionSpring;
    last[1] = d.positionDamper;
  }
  // The target is not part of the cache and goes over on every call, so it can move while spring
  // and damper stay the same.
  c.setEquilibriumPoint(index, target);
}

}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
  if (system_) system_->RemoveJoint(this);
}

void ConfigurableJoint::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddJoint(this);
}

void ConfigurableJoint::OnDisable() {
  if (system_) system_->RemoveJoint(this);
}

void ConfigurableJoint::Drop(PhysicsSystem& sys) {
  if (!constraint_) return;
  // The world holds only a raw pointer, so the constraint has to leave it before being freed.
  // hasStart_ is left alone, which lets a rebuild reuse the old starting pose.
  sys.dynamicsWorld()->removeConstraint(constraint_.get());
  sys.JointsChanged();
  constraint_.reset();
}

void ConfigurableJoint::Apply(PhysicsSystem& sys) {
  // The body on this object, looked up again only when it went.
  Rigidbody* self = self_.get();
  if (!self) {
    self = GetComponent<Rigidbody>();
    self_ = self;
  }
  Rigidbody* conn = connectedBody.get();
  btRigidBody* b = self ? self->Built() : nullptr;
  btRigidBody* cb = conn ? conn->Built() : nullptr;
  // A connected body that is set but not built yet means no constraint for now, rather than one
  // tied to the world by mistake. Joining a body to itself is refused too.
  if (!b || (conn && !cb) || conn == self) {
    Drop(sys);
    return;
  }
  bool frameChanged = builtBody_ != self || builtConnected_ != conn || !Same(builtAnchor_, anchor) ||
                      !Same(builtConnectedAnchor_, connectedAnchor) || !Same(builtAxis_, axis) ||
                      !Same(builtSecondary_, secondaryAxis);
  // Only a changed frame takes a new starting pose; switching enableCollision rebuilds the
  // constraint with the old one.
  if (frameChanged) hasStart_ = false;
  if (constraint_ && (frameChanged || builtCollision_ != enableCollision)) Drop(sys);

  if (!constraint_) {
    Transform* t = transform();
    Quaternion basis = JointBasis(axis, secondaryAxis);
    Vector3 anchorScaled = Vector3::Scale(anchor, t->lossyScale());
    if (!hasStart_) {
      // Where the joint frame is now, seen from the connected side.
      Quaternion worldRot = t->rotation() * basis;
      Vector3 worldPos = t->TransformPoint(anchor);
      if (conn) {
        Transform* ct = conn->transform();
        startRot_ = Quaternion::Inverse(ct->rotation()) * worldRot;
        // With the connected body unrotated at (0,5,0) and the anchor at world (0,4,0), the stored
        // position is (0,-1,0).
        startConnPos_ = autoConfigureConnectedAnchor
                            ? Quaternion::Inverse(ct->rotation()) * (worldPos - ct->position())
                            : Vector3::Scale(connectedAnchor, ct->lossyScale());
      } else {
        startRot_ = worldRot;
        startConnPos_ = autoConfigureConnectedAnchor ? worldPos : connectedAnchor;
      }
      hasStart_ = true;
    }
    // Bullet's body frames sit at the centre of mass, so its offset is taken off each anchor.
    // Scale is multiplied in beforehand, as a Bullet body transform has none.
    btTransform frameB = ToBt(basis, anchorScaled - self->comOffset_);
    btTransform frameA = ToBt(startRot_, conn ? startConnPos_ - conn->comOffset_ : startConnPos_);
    btRigidBody& bodyA = cb ? *cb : btTypedConstraint::getFixedBody();
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, *b, frameA, frameB, RO_XYZ);
    // A new constraint: every setting is handed over. A spring starts off and each axis free,
    // as Bullet makes them; NaN matches no setting.
    for (auto& l : appliedLimits_) l[0] = l[1] = std::numeric_limits<float>::quiet_NaN();
    for (auto& d : appliedDrives_) d[0] = d[1] = std::numeric_limits<float>::quiet_NaN();
    // The second argument disables collisions between the linked bodies, hence the negation.
    sys.dynamicsWorld()->addConstraint(constraint_.get(), !enableCollision);
    sys.JointsChanged();
    wasEnabled_ = true;
    builtBody_ = self;
    builtConnected_ = conn;
    builtAnchor_ = anchor;
    builtConnectedAnchor_ = connectedAnchor;
    builtAxis_ = axis;
    builtSecondary_ = secondaryAxis;
    builtCollision_ = enableCollision;
  }

  btGeneric6DofSpring2Constraint& c = *constraint_;
  float l = linearLimit.limit;
  SetAxisLimit(c, 0, xMotion, -l, l, appliedLimits_);
  SetAxisLimit(c, 1, yMotion, -l, l, appliedLimits_);
  SetAxisLimit(c, 2, zMotion, -l, l, appliedLimits_);
  constexpr float d2r = Mathf::Deg2Rad;
  SetAxisLimit(c, 3, angularXMotion, lowAngularXLimit.limit * d2r, highAngularXLimit.limit * d2r, appliedLimits_);
  // The middle Euler angle becomes singular at 90 degrees, so the limit stops just short: 120
  // becomes 89.9, about 1.569 radians.
  float y = std::min(std::fabs(angularYLimit.limit), 89.9f) * d2r;
  SetAxisLimit(c, 4, angularYMotion, -y, y, appliedLimits_);
  float z = std::fabs(angularZLimit.limit) * d2r;
  SetAxisLimit(c, 5, angularZMotion, -z, z, appliedLimits_);

  SetDrive(c, 0, xDrive, -targetPosition.x, appliedDrives_);
  SetDrive(c, 1, yDrive, -targetPosition.y, appliedDrives_);
  SetDrive(c, 2, zDrive, -targetPosition.z, appliedDrives_);
  // The frames' relative turn the drives aim at is the inverse of the target.
  btMatrix3x3 rel(ToBt(Quaternion::Inverse(targetRotation.normalized())));
  btVector3 angles;
  // The angles come out in the X, Y, Z order the constraint was built with (RO_XYZ), so each can
  // serve as the target of its own axis.
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(rel, angles);
  SetDrive(c, 3, angularXDrive, angles.x(), appliedDrives_);
  SetDrive(c, 4, angularYZDrive, angles.y(), appliedDrives_);
  SetDrive(c, 5, angularYZDrive, angles.z(), appliedDrives_);

  // A joint broken in the last step lets its bodies collide again.
  if (c.isEnabled() != wasEnabled_) {
    wasEnabled_ = c.isEnabled();
    sys.JointsChanged();
  }
  // Bullet compares an impulse, so the force is multiplied by the step length: 500 at a step of
  // 0.02 gives 10.
  if (std::isfinite(breakForce)) c.setBreakingImpulseThreshold(breakForce * sys.lastStep());
  else c.setBreakingImpulseThreshold(SIMD_INFINITY);
  bool driven = angularXDrive.positionSpring > 0 || angularYZDrive.positionSpring > 0 || xDrive.positionSpring > 0 ||
                yDrive.positionSpring > 0 || zDrive.positionSpring > 0;
  if (driven) {
    // A sleeping body would not follow a moved target, so a joint with a spring keeps its
    // non-kinematic bodies awake.
    if (!self->isKinematic()) b->activate();
    if (cb && !conn->isKinematic()) cb->activate();
  }
}

}  // namespace engine
