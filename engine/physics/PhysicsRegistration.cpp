// Components joining and leaving a world's physics.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsSystem::AddCollider(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->system_ = this;
  c->order_ = nextOrder_++;
  c->shapeDirty_ = true;
  c->resolved_ = nullptr;
  c->body_ = nullptr;
  colliders_.push_back(c);
  structureDirty_ = true;
}

void PhysicsSystem::RemoveCollider(Collider* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  std::erase(colliders_, c);
  std::erase_if(ignoredPairs_, [c](const PairKey& k) { return k.a == c || k.b == c; });
  SendExitsFor(c);
  if (c->object_) RemoveColliderObject(c);
  Rigidbody* rb = c->body_;
  c->body_ = nullptr;
  c->resolved_ = nullptr;
  if (rb && rb->registered_ && std::find(rb->colliders_.begin(), rb->colliders_.end(), c) != rb->colliders_.end())
    BuildBody(rb);  // the compound still points at this collider's shape
  c->shape_.reset();
  c->system_ = nullptr;
}

void PhysicsSystem::ColliderChanged(Collider* c, bool kindChanged) {
  if (kindChanged) SendExitsFor(c);
  c->shapeDirty_ = true;
  structureDirty_ = true;
}

void PhysicsSystem::AddBody(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  rb->system_ = this;
  rb->dirty_ = true;
  bodies_.push_back(rb);
  structureDirty_ = true;
}

void PhysicsSystem::RemoveBody(Rigidbody* rb) {
  if (!rb->registered_) return;
  rb->registered_ = false;
  std::erase(bodies_, rb);
  RemoveBodyObject(rb);
  for (Collider* c : colliders_)
    if (c->resolved_ == rb || c->body_ == rb) {
      c->shapeDirty_ = true;  // shapes of moving and static colliders differ (meshes)
      c->resolved_ = nullptr;
      c->body_ = nullptr;
      if (c->object_) RemoveColliderObject(c);
    }
  rb->colliders_.clear();
  rb->system_ = nullptr;
  structureDirty_ = true;
}

void PhysicsSystem::BodyChanged(Rigidbody* rb) {
  rb->dirty_ = true;
  structureDirty_ = true;
}

void PhysicsSystem::BodyPropertiesChanged(Rigidbody* rb) {
  if (rb->body_ && !rb->dirty_) ApplyBodyProperties(rb);
  else BodyChanged(rb);
}

void PhysicsSystem::AddJoint(ConfigurableJoint* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
  j->system_ = this;
}

void PhysicsSystem::RemoveJoint(ConfigurableJoint* j) {
  j->Drop(*this);
  std::erase(joints_, j);
  j->system_ = nullptr;
}

void PhysicsSystem::DropJointsOf(const Rigidbody* rb) {
  for (ConfigurableJoint* j : joints_)
    if (j->builtBody_ == rb || j->builtConnected_ == rb) j->Drop(*this);
}

}  // namespace engine
