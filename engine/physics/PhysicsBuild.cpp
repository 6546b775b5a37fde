// Building Bullet objects and shapes for colliders and bodies.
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

// A character's shape never turns with its object: its centre is added straight to the position
// and the rotation is identity. Other colliders take the object's rotation, and their centre goes
// through the full transform.
btTransform PhysicsSystem::ColliderWorldTransform(const Collider* c) {
  Transform* t = c->transform();
  if (dynamic_cast<const CharacterController*>(c)) return ToBt(Quaternion::identity, t->position() + c->ShapeCenter());
  return ToBt(t->rotation(), t->TransformPoint(c->ShapeCenter()));
}

// Does nothing for a solid collider that is part of a body, since that has no object of its own.
// The bounds are refreshed at once, as the broadphase would otherwise keep finding the collider at
// its old place.
void PhysicsSystem::PlaceCollider(Collider* c) {
  if (!c->object_) return;
  btTransform tr = ColliderWorldTransform(c);
  c->object_->setWorldTransform(tr);
  c->object_->setInterpolationWorldTransform(tr);
  c->object_->setUserIndex2(static_cast<int>(stepCount_));
  world_->updateSingleAabb(c->object_.get());
}

void PhysicsSystem::RemoveColliderObject(Collider* c) {
  world_->removeCollisionObject(c->object_.get());
  c->object_.reset();
}

// Gives a collider its own Bullet object, used for triggers and for solid colliders without a
// body. The object keeps a plain pointer to shape_, so the shape must exist first and outlive it.
void PhysicsSystem::BuildCollider(Collider* c) {
  if (c->object_) RemoveColliderObject(c);
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c->shape_.get());
  obj->setUserIndex(kColliderObject);
  obj->setUserIndex2(static_cast<int>(stepCount_));
  obj->setUserPointer(c);
  int flags = 0;
  bool moving = c->body_ != nullptr || dynamic_cast<CharacterController*>(c) != nullptr;
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Bullet skips a pair when both sides are inactive, so a moving collider must not fall asleep.
  if (moving) obj->setActivationState(DISABLE_DEACTIVATION);
  obj->setFriction(c->material_.dynamicFriction);
  obj->setRestitution(c->material_.bounciness);
  c->object_ = std::move(obj);
  c->builtLayer_ = c->gameObject()->layer;
  c->seenVersion_ = c->transform()->version();
  // The transform is set before the object is added because adding computes the broadphase bounds
  // from it.
  btTransform tr = ColliderWorldTransform(c);
  c->object_->setWorldTransform(tr);
  c->object_->setInterpolationWorldTransform(tr);
  world_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Joints go first because Bullet constraints refer to the body. The velocities are kept in the
// pending fields, where BuildBody picks them up if the body is made again.
void PhysicsSystem::RemoveBodyObject(Rigidbody* rb) {
  DropJointsOf(rb);
  if (rb->body_) {
    if (rb->body_->isInWorld()) world_->removeRigidBody(rb->body_.get());
    rb->pendingVelocity_ = FromBt(rb->body_->getLinearVelocity());
    rb->pendingAngularVelocity_ = FromBt(rb->body_->getAngularVelocity());
  }
  rb->body_.reset();
  rb->compound_.reset();
}

void PhysicsSystem::BuildBody(Rigidbody* rb) {
  rb->dirty_ = false;
  Transform* t = rb->transform();
  Quaternion bodyRot = t->rotation();
  Vector3 bodyPos = t->position();
  rb->builtScale_ = t->lossyScale();
  rb->depth_ = Depth(t);
  depthOrderStale_ = true;
  rb->builtLayer_ = rb->gameObject()->layer;

  // Its colliders in registration order, as the compound has always listed them.
  std::vector<Collider*> solid;
  // A collider with its own object_ is a separate trigger or standalone collider, so only the
  // others become part of the body's shape.
  for (Collider* c : rb->attached_)
    if (!c->object_ && c->shape_) solid.push_back(c);
  std::sort(solid.begin(), solid.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });

  // The old compound may still be in the world: take the body out before changing shapes.
  bool had = rb->body_ != nullptr;
  if (had) DropJointsOf(rb);  // their frames depend on the centre of mass; remade at the next step
  if (had && rb->body_->isInWorld()) world_->removeRigidBody(rb->body_.get());
  // The body still points at this compound until setCollisionShape below, so it is held here and
  // freed at the end.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(rb->compound_);

  btCollisionShape* shape = nullptr;
  Vector3 scale = AbsScale(rb->builtScale_);
  if (solid.empty()) {
    if (!rb->emptyShape_) rb->emptyShape_ = std::make_unique<btEmptyShape>();
    shape = rb->emptyShape_.get();
    rb->comOffset_ = rb->customCenterOfMass_ ? Vector3::Scale(rb->centerOfMass_, scale) : Vector3::zero;
  } else if (solid.size() == 1 && solid[0]->transform() == t && !rb->customCenterOfMass_) {
    shape = solid[0]->shape_.get();
    rb->comOffset_ = Vector3::Scale(solid[0]->ShapeCenter(), rb->builtScale_);
    solid[0]->childIndex_ = 0;
  } else {
    // Children relative to the body's object, then moved so the centre of mass is the origin.
    struct Child {
      Quaternion rot;
      Vector3 pos;
      float weight;
    };
    std::vector<Child> kids;
    Vector3 sum;
    float total = 0;
    Quaternion inv = Quaternion::Inverse(bodyRot);
    for (Collider* c : solid) {
      btTransform w = ColliderWorldTransform(c);
      // The offset is turned into the body's axes but keeps world units, as scale is not divided
      // out. With an unturned body at x = 10 and a collider at x = 12, pos.x is 2.
      Child k{inv * FromBt(w.getRotation()), inv * (FromBt(w.getOrigin()) - bodyPos), 1};
      btVector3 mn, mx;
      c->shape_->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 e = mx - mn;
      // Bounding box volume stands in for mass, as if all parts had equal density. The floor keeps
      // a flat shape counted and the total above zero.
      k.weight = std::max(1e-6f, e.x() * e.y() * e.z());
      sum += k.pos * k.weight;
      total += k.weight;
      kids.push_back(k);
    }
    // Weights 1 at x = 0 and 2 at x = 3 give 6 / 3 = 2, so the children are then placed at -2 and
    // 1 around the centre of mass.
    rb->comOffset_ = rb->customCenterOfMass_ ? Vector3::Scale(rb->centerOfMass_, scale) : sum / total;
    rb->compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
    for (std::size_t i = 0; i < solid.size(); ++i) {
      rb->compound_->addChildShape(ToBt(kids[i].rot, kids[i].pos - rb->comOffset_), solid[i]->shape_.get());
      // The child index is also the collider's place in colliders_, so both lists must keep the
      // same order.
      solid[i]->childIndex_ = static_cast<int>(i);
    }
    shape = rb->compound_.get();
  }
  rb->colliders_ = solid;
  rb->childColliders_ = std::any_of(solid.begin(), solid.end(), [t](const Collider* c) { return c->transform() != t; });
  for (Collider* c : solid) c->seenVersion_ = c->transform()->version();

  if (!had) {
    // The mass of 1 only makes the body start as dynamic; ApplyBodyProperties sets the real one.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, btVector3(0, 0, 0));
    rb->body_ = std::make_unique<btRigidBody>(info);
    rb->body_->setUserIndex(kBodyObject);
    rb->body_->setUserPointer(rb);
    rb->body_->setLinearVelocity(ToBt(rb->pendingVelocity_));
    rb->body_->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
  } else {
    // The same Bullet body is kept, so its velocities carry over without the pending fields.
    rb->body_->setCollisionShape(shape);
  }
  btTransform frame = BodyFrame(rb, rb->comOffset_);
  rb->body_->setWorldTransform(frame);
  rb->body_->setInterpolationWorldTransform(frame);
  rb->seenVersion_ = t->version();
  // Needed before adding too, because Bullet reads the static, kinematic and gravity flags as a
  // body enters the world.
  ApplyBodyProperties(rb);
  world_->addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  ApplyBodyProperties(rb);  // adding resets gravity
  oldCompound.reset();
}

// Copies the Rigidbody's settings to its Bullet body and can be run again after a change. Order
// matters: setMassProps with zero mass marks the body static, which setCollisionFlags later
// overwrites with the flags built here, and setGravity scales by the mass already set.
void PhysicsSystem::ApplyBodyProperties(Rigidbody* rb) {
  btRigidBody* b = rb->body_.get();
  if (!b) return;
  btCollisionShape* shape = b->getCollisionShape();
  int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (rb->isKinematic_) {
    b->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setActivationState(DISABLE_DEACTIVATION);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // Bullet takes zero mass to mean a static body, so a dynamic one gets at least a tiny mass.
    float m = std::max(rb->mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to calculate. Zero inertia makes Bullet ignore torque on the
    // body.
    if (!rb->colliders_.empty()) shape->calculateLocalInertia(m, inertia);
    b->setMassProps(m, inertia);
    // Plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
    // would never sleep again without the forced change.
    if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
  }
  if (rb->colliders_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->setCollisionFlags(flags);
  b->updateInertiaTensor();
  b->setDamping(0, 0);  // drag is applied by the engine, in its own units
  int c = rb->constraints_;
  // A factor of 0 blocks motion along that axis: freezing only Y gives (1, 0, 1).
  b->setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                               (c & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                               (c & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  b->setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                (c & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                (c & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  if (rb->useGravity_) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(ToBt(gravity_));
  } else {
    // The flag stops the world from handing its gravity to the body; the zero below clears what
    // was set earlier.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  // About the energy threshold game tuning expects; lower keeps piles jittering awake.
  b->setSleepingThresholds(0.15f, 0.2f);
  if (!rb->colliders_.empty()) {
    // A Bullet body has one friction and one restitution, so the earliest registered collider's
    // material speaks for all of them.
    const PhysicMaterial& mat = rb->colliders_[0]->material_;
    b->setFriction(mat.dynamicFriction);
    b->setRestitution(mat.bounciness);
    // Small fast bodies (coins) would pass through thin walls in one step.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = (mx - mn) * 0.5f;
    float smallest = std::min(e.x(), std::min(e.y(), e.z()));
    // Bodies the size of a person do not tunnel at game speeds; sweeping them costs a lot.
    bool small = smallest < 0.15f && rb->collisionDetectionMode_ == CollisionDetectionMode::Automatic;
    // The sweep runs only when a step moves the body further than the threshold, and 0 turns it
    // off. A box of 0.2 x 0.2 x 0.04 has a smallest half extent of 0.02, giving threshold 0.02 and
    // sphere radius 0.01.
    b->setCcdMotionThreshold(small ? smallest : 0);
    b->setCcdSweptSphereRadius(small ? smallest * 0.5f : 0);
  }
}

// Walks up from the collider's own object and passes over bodies that are not registered, so a
// collider can belong to one further up. Characters never join a body.
Rigidbody* PhysicsSystem::NearestBody(const Collider* c) {
  if (dynamic_cast<const CharacterController*>(c)) return nullptr;
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->registered_) return b;
  return nullptr;
}

// Works in two passes: colliders first settle their owner and shape and queue the bodies affected,
// then those bodies are built from the finished shapes.
void PhysicsSystem::Rebuild() {
  structureDirty_ = false;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // freed once no compound uses them
  // Only the colliders marked since the last rebuild, in registration order.
  std::vector<Collider*> todo = colliderQueue_.items();
  colliderQueue_.Clear();
  std::sort(todo.begin(), todo.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
  for (Collider* c : todo) {
    Rigidbody* r = NearestBody(c);
    Vector3 scale = c->transform()->lossyScale();
    bool scaleChanged = !SameScale(scale, c->builtScale_);
    // A body that moves by itself needs convex shapes; a kinematic one may keep triangles.
    const bool dynamicBody = r != nullptr && !r->isKinematic();
    if (r != c->resolved_ || c->shapeDirty_ || scaleChanged) {
      // Until Attach runs, body_ is still the previous owner, which must be rebuilt without this
      // collider just as the new owner is rebuilt with it.
      if (c->body_) QueueBody(c->body_);
      if (r) QueueBody(r);
      // A mere change of owner keeps the shape, unless the new owner needs the other kind.
      if (c->shapeDirty_ || scaleChanged || c->builtForDynamic_ != dynamicBody || !c->shape_) {
        graveyard.push_back(std::move(c->shape_));
        c->builtScale_ = scale;
        c->builtForDynamic_ = dynamicBody;
        c->shape_ = c->BuildShape(AbsScale(scale), dynamicBody);
        if (c->object_) RemoveColliderObject(c);
      }
      c->shapeDirty_ = false;
      c->resolved_ = r;
      // A solid collider on a body lives inside that body's shape and must have no object of its
      // own, which is how BuildBody recognises it. A trigger keeps a separate object even on a
      // body.
      bool member = r && !c->isTrigger_;
      Attach(c, r);
      if (member) {
        if (c->object_) RemoveColliderObject(c);
      } else {
        BuildCollider(c);
      }
    }
  }
  std::vector<Rigidbody*> build = bodyQueue_.items();
  bodyQueue_.Clear();
  std::sort(build.begin(), build.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->order_ < b->order_; });
  for (Rigidbody* rb : build)
    if (rb->dirty_) BuildBody(rb);
  structureDirty_ = false;
  // Only now have the rebuilt bodies let go of the old shapes, so freeing them earlier would leave
  // dangling pointers.
  graveyard.clear();
}

}  // namespace engine
