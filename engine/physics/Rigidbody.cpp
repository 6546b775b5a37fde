/*
 * Holds a body's settings and passes them on to its Bullet object. Setters store the value here;
 * those Bullet must hear of then ask the physics system either to update the built body in place
 * or, through Changed(), to rebuild it. Calls that act on the Bullet body fetch it through
 * Built(), which runs a due rebuild first and gives null for an unregistered body, so each caller
 * has its own answer for that case. Pose setters write the object's transform instead, except for
 * move targets on built kinematic bodies.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The system's lists hold plain pointers, so a body destroyed while still registered has to
  // leave them here.
  if (system_ && registered_) system_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (system_) system_->RemoveBody(this);
}

void Rigidbody::Changed() {
  if (system_) system_->BodyChanged(this);
}

// Rebuilding before the read matters: after a change of shape or kind, body_ could still be the
// old object or none. Fetch the pointer again after anything that calls Changed(), because a
// rebuild may replace it.
btRigidBody* Rigidbody::Built() const {
  if (!system_ || !registered_) return nullptr;
  system_->EnsureBuilt();
  return body_.get();
}

void Rigidbody::SetMass(float m) {
  mass_ = m;
  if (system_) system_->BodyPropertiesChanged(this);
}

void Rigidbody::SetDrag(float d) { drag_ = std::max(0.0f, d); }
void Rigidbody::SetAngularDrag(float d) { angularDrag_ = std::max(0.0f, d); }

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (system_) system_->BodyPropertiesChanged(this);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  // The kind decides which pairs exist: the body goes back through the broadphase. A mesh
  // is kept as triangles only while the body is kinematic.
  for (Collider* c : colliders_)
    if (dynamic_cast<MeshCollider*>(c)) c->ShapeChanged();
  Changed();
}

void Rigidbody::SetConstraints(int flags) {
  constraints_ = flags;
  if (system_) system_->BodyPropertiesChanged(this);
}

void Rigidbody::SetDetectCollisions(bool on) {
  if (detectCollisions_ == on) return;
  detectCollisions_ = on;
  Changed();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  if (collisionDetectionMode_ == m) return;
  collisionDetectionMode_ = m;
  if (system_) system_->BodyPropertiesChanged(this);
}

void Rigidbody::SetSolverIterations(int n) { solverIterations_ = std::max(1, n); }

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* b = Built()) return FromBt(b->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  // Stored even when there is no Bullet body, so velocity() can return it until one is built.
  pendingVelocity_ = v;
  if (btRigidBody* b = Built(); b && !isKinematic_) {
    b->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by the step, so a new velocity has to wake it; setting zero
    // leaves a sleeper asleep.
    if (v.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Built()) return FromBt(b->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  pendingAngularVelocity_ = w;
  if (btRigidBody* b = Built(); b && !isKinematic_) {
    b->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(const Vector3& p) {
  // Only a built kinematic body can wait for a target; any other is teleported at once.
  if (!isKinematic_ || !Built()) {
    transform()->SetPosition(p);
    return;
  }
  moveTarget_ = p;
  hasMoveTarget_ = true;
  // Setting a target leaves the transform untouched, so a sync that only looked for moved
  // transforms could pass this body by.
  if (system_) system_->MoveQueued();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic_ || !Built()) {
    transform()->SetRotation(q);
    return;
  }
  moveRotation_ = q;
  hasMoveRotation_ = true;
  if (system_) system_->MoveQueued();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* b = Built();
  if (!b || isKinematic_) return;
  // The floor keeps force / m finite for a mass of zero.
  float m = std::max(mass_, 1e-4f);
  // With mass 2 and a force of 10 along x, Force applies 10, Acceleration applies 20, Impulse adds
  // 5 to the velocity and VelocityChange adds 10. The last two write the velocity directly, which
  // bypasses Bullet's linear factor, so they multiply by it to keep locked axes still.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * m)); break;
    case ForceMode::Impulse: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force / m) * b->getLinearFactor()); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + ToBt(force) * b->getLinearFactor()); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* b = Built();
  if (!b || isKinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Torque is inertia times angular acceleration, and Bullet stores only the inverse inertia,
      // so it is inverted back. A zero determinant has no inverse; the torque is then zero.
      btMatrix3x3 inv = b->getInvInertiaTensorWorld();
      b->applyTorque(inv.determinant() != 0 ? inv.inverse() * t : btVector3(0, 0, 0));
      break;
    }
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
  }
  b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* b = Built();
  if (!b || isKinematic_) return;
  // Bullet takes the point as an offset from the centre of mass in world axes, not as a world
  // position.
  btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
  float m = std::max(mass_, 1e-4f);
  switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * m), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    // applyImpulse divides by the mass, so multiplying by it first makes the change of linear
    // velocity equal to force.
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * m), rel); break;
  }
  b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 centre = worldCenterOfMass();
  Vector3 from = position - Vector3::up * upwardsModifier;
  Vector3 d = centre - from;
  float dist = d.magnitude();
  // The cut-off uses the real blast position, while direction and fading use the lowered one.
  if (radius > 0 && Vector3::Distance(centre, position) > radius) return;
  // With radius 10 and no lift, a body 5 away gets half the force. Lift can stretch dist past the
  // radius: 6 to the side with a lift of 8 gives 10, so nothing is left, and the clamp below stops
  // a larger distance from pulling inwards.
  float scale = radius > 0 ? 1 - dist / radius : 1;
  // A body right at the centre has no direction away from it, so it is pushed up.
  Vector3 dir = dist > 1e-6f ? d / dist : Vector3::up;
  AddForce(dir * (force * std::max(0.0f, scale)), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  btRigidBody* b = Built();
  if (!b) return Vector3::zero;
  return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vector3 Rigidbody::centerOfMass() const {
  if (customCenterOfMass_) return centerOfMass_;
  if (Built()) {
    // comOffset_ includes the object's scale, so dividing gives local units: an offset of 1 at
    // scale 2 is 0.5. An axis scaled to zero gives 0 rather than a division by zero.
    Vector3 s = transform()->lossyScale();
    auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vector3(d(comOffset_.x, s.x), d(comOffset_.y, s.y), d(comOffset_.z, s.z));
  }
  return Vector3::zero;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  Changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = Built()) return FromBt(b->getCenterOfMassPosition());
  return transform()->TransformPoint(centerOfMass_);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Built();
  return b && !isKinematic_ && !b->isActive();
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = Built(); b && !isKinematic_) {
    // Velocities are cleared first, or the old motion would resume on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Built(); b && !isKinematic_) b->activate(true);
}

}  // namespace engine
