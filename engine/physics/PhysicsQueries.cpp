// Which collider a Bullet hit stands for, and whether a query may report it.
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

using namespace physics_parts;

// childIndex picks a collider only on a compound body, whose children share the order of
// colliders_: with three colliders, 2 gives the third, while -1 or 3 falls back to the first.
// Untagged objects and bodies without colliders give null.
Collider* PhysicsSystem::ColliderOf(const btCollisionObject* obj, int childIndex) const {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kColliderObject) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() == kBodyObject) {
    auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
    if (rb->colliders_.empty()) return nullptr;
    if (rb->compound_ && childIndex >= 0 && childIndex < static_cast<int>(rb->colliders_.size()))
      return rb->colliders_[static_cast<std::size_t>(childIndex)];
    return rb->colliders_[0];
  }
  return nullptr;
}

// Early test on the whole object, before a child is known. A compound passes whatever the mask,
// since its children may differ in layer or trigger flag; true is therefore provisional until
// QueryAccepts judges the child hit.
bool PhysicsSystem::QueryMayAccept(const btCollisionObject* obj, int layerMask, QueryTriggerInteraction triggers) const {
  if (!obj) return false;
  if (obj->getUserIndex() == kBodyObject && static_cast<Rigidbody*>(obj->getUserPointer())->compound_) return true;
  return QueryAccepts(ColliderOf(obj, -1), layerMask, triggers);
}

bool PhysicsSystem::QueryAccepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const {
  if (!c || !c->registered_) return false;
  // Masking with 31 keeps the shift within the int's bits; for layer 2, mask 4 gives (4 >> 2) & 1
  // = 1.
  if (!((layerMask >> (c->gameObject()->layer & 31)) & 1)) return false;
  if (c->isTrigger_) {
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    if (!hit) return false;
  }
  if (c->body_ && !c->body_->detectCollisions_) return false;
  return true;
}

}  // namespace engine
