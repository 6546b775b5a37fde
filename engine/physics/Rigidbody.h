#pragma once
// A body moved by the physics: its colliders (on its object and on children without a
// body of their own) form its shape. Writing the object's transform teleports the body
// at the next step; a dynamic body writes its pose back to the transform after each step.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsSystem;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Automatic: bodies smaller than 0.15 units across half their thinnest side are swept so they
// do not pass through walls. Discrete: never swept (a limb held by its joint).
enum class CollisionDetectionMode { Automatic, Discrete };

// Bit flags; combine with |.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  // Linear damping: the share of velocity lost per second, as drag * dt per step.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Kinematic bodies are moved by code only (MovePosition or the transform) and push
  // dynamic ones aside.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);
  // Off: the body still moves but touches nothing and no query finds it.
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool on);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);
  // How many solver passes the body's group of touching and joined bodies gets each step
  // (the most any body of the group asks for). Fewer are cheaper and a little softer.
  static constexpr int kDefaultSolverIterations = 20;
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int n);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);

  // World pose of the body (its object's pose).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // For kinematic bodies: reach this pose at the next step, pushing what is in the way.
  // On a dynamic body they teleport.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Forces and torques gather until the next step (Force, Acceleration); impulses and
  // velocity changes act at once.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A push away from position, fading linearly to nothing at radius (0: no fading);
  // upwardsModifier lifts the apparent centre of the blast.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // Velocity of the body at a world point (spin included).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Local, relative to the object; by default the middle of the colliders.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  friend class ConfigurableJoint;
  void Changed();  // shape or kind changed: rebuilt at the next step or query
  // The built body, or null while the body is not in a world.
  btRigidBody* Built() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  int constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Automatic;
  int solverIterations_ = kDefaultSolverIterations;
  bool customCenterOfMass_ = false;
  Vector3 centerOfMass_;  // local, unscaled
  Vector3 pendingVelocity_;
  Vector3 pendingAngularVelocity_;

  // Kept by the physics system.
  PhysicsSystem* system_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::vector<Collider*> colliders_;  // solid colliders, in compound child order
  std::vector<Collider*> attached_;   // every collider whose body this is (triggers too)
  bool childColliders_ = false;       // some of colliders_ sit on other objects than the body's
  unsigned long long order_ = 0;      // registration order
  std::size_t listSlot_ = 0;          // in the system's body list
  std::size_t queueSlot_ = 0;         // in the system's list of bodies to build
  Vector3 comOffset_;                 // body frame origin in object space (scaled)
  Vector3 preStepVelocity_;           // before the solver: what contacts report
  unsigned seenVersion_ = 0;
  Vector3 builtScale_{1, 1, 1};
  int depth_ = 0;
  int builtLayer_ = 0;             // hierarchy depth: parents are written back first
  bool dirty_ = true;
  bool registered_ = false;
  bool hasMoveTarget_ = false;
  bool hasMoveRotation_ = false;
  Vector3 moveTarget_;
  Quaternion moveRotation_;
};

}  // namespace engine
