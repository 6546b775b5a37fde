/*
 * Connects a game object to the navigation system, which holds the agent's simulated position and
 * answers path queries. Enabling registers the agent, and later calls go through system_, which is
 * checked for null each time. The flags here record what was asked for, so that a stop or a warp
 * can request the same destination again.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  if (NavSystem* s = NavSystem::Current()) s->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  // Switching off drops the path: switched on again, the agent stands until told where to go.
  hasDestination_ = hasPath_ = arrived_ = false;
  velocity_ = desiredVelocity_ = Vector3::zero;
  if (system_) system_->RemoveAgent(this);
}

void NavMeshAgent::OnDestroy() {
  if (system_) system_->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!system_ || !system_->Ready(this)) {
    Log::Warning("SetDestination on an agent that is not on a navigation mesh: " + gameObject()->name);
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  // RequestTarget receives only the agent, so destination_ has to be stored before this call.
  hasPath_ = system_->RequestTarget(this);
  if (!hasPath_) hasDestination_ = false;
  return hasPath_;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = hasPath_ = arrived_ = false;
  if (system_) system_->Stop(this);
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->Remaining(this) : 0; }

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (isStopped_ == stopped) return;
  isStopped_ = stopped;
  if (!system_) return;
  // hasDestination_ survives a stop, unlike in ResetPath, so resuming can request the same target
  // again.
  if (stopped) system_->Stop(this);
  else if (hasDestination_) system_->RequestTarget(this);
}

bool NavMeshAgent::isOnNavMesh() const { return system_ && system_->Ready(const_cast<NavMeshAgent*>(this)); }

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!system_ || !system_->EnsureBuilt()) return false;
  // A failed placement returns before the transform is touched.
  if (!system_->Place(this, position)) return false;
  // Read back from the system, as the placed point may differ from the requested one.
  Vector3 on = system_->AgentPosition(this);
  transform()->SetPosition(on + Vector3(0, baseOffset, 0));
  lastWritten_ = transform()->position();
  // Asks again so that the route starts from the new place.
  if (hasDestination_) hasPath_ = system_->RequestTarget(this);
  return true;
}

Vector3 NavMeshAgent::nextPosition() const {
  return system_ ? system_->AgentPosition(this) + Vector3(0, baseOffset, 0) : transform()->position();
}

}  // namespace engine
