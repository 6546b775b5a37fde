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

// Makes no Bullet object here: the collider is only queued, and the raised structureDirty_ makes
// the next Sync or fixed step call Rebuild. A second call changes nothing.
void PhysicsSystem::AddCollider(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  c->system_ = this;
  c->order_ = nextOrder_++;
  c->shapeDirty_ = true;
  c->resolved_ = nullptr;
  c->body_ = nullptr;
  colliderList_.PushBack(c);
  QueueCollider(c);
}

// The order matters: the body is read before Attach clears it, and the shape is freed last because
// a compound may point at it until BuildBody has run.
void PhysicsSystem::RemoveCollider(Collider* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  colliderList_.Remove(c);
  colliderQueue_.Remove(c);
  // Pairs are keyed by address, so one left behind could match a later collider allocated at the
  // same place.
  if (!ignoredPairs_.empty())
    std::erase_if(ignoredPairs_, [c](const PairKey& k) { return k.a == c || k.b == c; });
  SendExitsFor(c);
  if (c->object_) RemoveColliderObject(c);
  Rigidbody* rb = c->body_;
  Attach(c, nullptr);
  c->resolved_ = nullptr;
  if (rb && rb->registered_ && std::find(rb->colliders_.begin(), rb->colliders_.end(), c) != rb->colliders_.end())
    BuildBody(rb);  // the compound still points at this collider's shape
  c->shape_.reset();
  c->system_ = nullptr;
}

// A change of kind ends the current contacts first; either way the shape is marked to be made
// again.
void PhysicsSystem::ColliderChanged(Collider* c, bool kindChanged) {
  if (kindChanged) SendExitsFor(c);
  c->shapeDirty_ = true;
  QueueCollider(c);
}

void PhysicsSystem::AddBody(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  rb->system_ = this;
  rb->order_ = nextOrder_++;
  bodyList_.PushBack(rb);
  depthOrderStale_ = true;
  QueueBody(rb);
  // Colliders on this object and below may belong to it now.
  QueueCollidersUnder(rb->transform());
}

void PhysicsSystem::RemoveBody(Rigidbody* rb) {
  if (!rb->registered_) return;
  rb->registered_ = false;
  bodyList_.Remove(rb);
  depthOrderStale_ = true;
  bodyQueue_.Remove(rb);
  RemoveBodyObject(rb);
  // A copy, because Attach erases from rb->attached_ while the loop runs.
  std::vector<Collider*> attached = rb->attached_;
  for (Collider* c : attached) {
    c->shapeDirty_ = true;  // shapes of moving and static colliders differ (meshes)
    c->resolved_ = nullptr;
    Attach(c, nullptr);
    // The collider stays registered and goes back in the queue, so it can be resolved again
    // without this body.
    if (c->object_) RemoveColliderObject(c);
    QueueCollider(c);
  }
  rb->colliders_.clear();
  rb->system_ = nullptr;
  structureDirty_ = true;
}

// The Contains check keeps one entry per collider however often it changes before a rebuild.
void PhysicsSystem::QueueCollider(Collider* c) {
  if (!colliderQueue_.Contains(c)) colliderQueue_.PushBack(c);
  structureDirty_ = true;
}

void PhysicsSystem::QueueBody(Rigidbody* rb) {
  rb->dirty_ = true;
  if (!bodyQueue_.Contains(rb)) bodyQueue_.PushBack(rb);
  structureDirty_ = true;
}

// Walks the whole subtree, even below other bodies, and skips colliders that are unregistered or
// belong to another system.
void PhysicsSystem::QueueCollidersUnder(Transform* t) {
  for (auto& comp : t->gameObject()->components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->registered_ && c->system_ == this) QueueCollider(c);
  for (Transform* child : t->children()) QueueCollidersUnder(child);
}

// Keeps both directions of the link in step, c->body_ and the body's attached_; the early return
// prevents a duplicate entry.
void PhysicsSystem::Attach(Collider* c, Rigidbody* rb) {
  if (c->body_ == rb) return;
  if (c->body_) std::erase(c->body_->attached_, c);
  c->body_ = rb;
  if (rb) rb->attached_.push_back(c);
}

void PhysicsSystem::BodyChanged(Rigidbody* rb) { QueueBody(rb); }

// Properties go straight to a built body; one that is unbuilt or already dirty is queued instead.
void PhysicsSystem::BodyPropertiesChanged(Rigidbody* rb) {
  if (rb->body_ && !rb->dirty_) ApplyBodyProperties(rb);
  else BodyChanged(rb);
}

void PhysicsSystem::AddJoint(ConfigurableJoint* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
  j->system_ = this;
}

// Drop needs this system, so it comes before the links are cleared.
void PhysicsSystem::RemoveJoint(ConfigurableJoint* j) {
  j->Drop(*this);
  std::erase(joints_, j);
  j->system_ = nullptr;
}

// Compares the bodies the joint was built with. Dropped joints stay in joints_, so the next fixed
// step still calls Apply on them.
void PhysicsSystem::DropJointsOf(const Rigidbody* rb) {
  for (ConfigurableJoint* j : joints_)
    if (j->builtBody_ == rb || j->builtConnected_ == rb) j->Drop(*this);
}

}  // namespace engine
