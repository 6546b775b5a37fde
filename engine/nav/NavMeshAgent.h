#pragma once
// Walks its object over the navigation mesh towards a destination (a Detour crowd agent).
// With a Rigidbody on the same object the agent drives the body while enabled (velocity
// for a dynamic body, MovePosition for a kinematic one) and leaves it to physics while
// disabled. Agents step with the physics, at every fixed step.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;      // the object stands this high above the mesh
  bool updatePosition = true;
  bool updateRotation = true;
  bool autoBraking = true;

  // False when the destination cannot be reached on the mesh (none near it).
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // paths are planned at once
  // Distance left along the path; 0 without a path.
  float remainingDistance() const;
  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 velocity() const { return velocity_; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);
  bool isOnNavMesh() const;
  // Puts the agent at the mesh point nearest to position; false when there is none.
  bool Warp(const Vector3& position);
  Vector3 nextPosition() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavSystem;
  NavSystem* system_ = nullptr;
  int index_ = -1;  // crowd slot
  Vector3 destination_;
  Vector3 desiredVelocity_;
  Vector3 velocity_;
  Vector3 lastWritten_;
  bool hasDestination_ = false;
  bool hasPath_ = false;
  bool isStopped_ = false;
  bool arrived_ = false;  // within stoppingDistance: held still until it falls behind again
  bool registered_ = false;
  // The mesh point last found for a destination, on the mesh of that build.
  Vector3 sampledFor_;
  Vector3 sampledAt_;
  unsigned long long sampledRef_ = 0;
  unsigned sampleBuild_ = 0;
};

}  // namespace engine
