// Moving Bullet objects to their transforms and the results back.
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

void PhysicsSystem::PushTransforms() {
  // Every query comes through here: the common case (nothing moved) stays a short scan.
  for (Rigidbody* rb : bodyList_.items()) {
    btRigidBody* b = rb->body_.get();
    if (!b) continue;
    GameObject* go = rb->gameObject();
    Transform* t = go->transform();
    if (go->layer != rb->builtLayer_) {
      world_->removeRigidBody(b);
      world_->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      ApplyBodyProperties(rb);
      rb->builtLayer_ = go->layer;
    }
    unsigned v = t->version();
    bool childMoved = false;
    if (rb->childColliders_)
      for (Collider* c : rb->colliders_) {
        Transform* ct = TransformOf(c);
        if (ct != t && ct->version() != c->seenVersion_) childMoved = true;
      }
    if (childMoved && rb->compound_) {
      // A child collider moved against its body (an animated part): move it in the compound.
      Quaternion inv = Quaternion::Inverse(t->rotation());
      Vector3 bodyPos = t->position();
      for (std::size_t i = 0; i < rb->colliders_.size(); ++i) {
        Collider* c = rb->colliders_[i];
        Transform* ct = TransformOf(c);
        unsigned cv = ct->version();
        if (ct == t || cv == c->seenVersion_) continue;
        if (NearestBody(c) != rb) {
          QueueCollider(c);
          continue;
        }
        if (!SameScale(ct->lossyScale(), c->builtScale_)) {
          // A part grown or shrunk against its body: its shape is made again.
          c->shapeDirty_ = true;
          QueueCollider(c);
          continue;
        }
        btTransform w = ColliderWorldTransform(c);
        btTransform local = ToBt(inv * FromBt(w.getRotation()), inv * (FromBt(w.getOrigin()) - bodyPos) - rb->comOffset_);
        rb->compound_->updateChildTransform(static_cast<int>(i), local, true);
        c->seenVersion_ = cv;
      }
      world_->updateSingleAabb(b);
    }
    if (v != rb->seenVersion_) {
      if (!SameScale(t->lossyScale(), rb->builtScale_)) {
        for (Collider* c : rb->colliders_) {
          c->shapeDirty_ = true;
          QueueCollider(c);
        }
        Rebuild();
        b = rb->body_.get();
      }
      btTransform frame = BodyFrame(rb, rb->comOffset_);
      b->setWorldTransform(frame);
      b->setInterpolationWorldTransform(frame);
      b->activate(true);
      world_->updateSingleAabb(b);
      rb->seenVersion_ = t->version();
    }
    if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
      btTransform cur = b->getWorldTransform();
      Quaternion rot = rb->hasMoveRotation_ ? rb->moveRotation_ : FromBt(cur.getRotation());
      Vector3 pos = rb->hasMoveTarget_ ? rb->moveTarget_ : t->position();
      btTransform target = ToBt(rot, pos + rot * rb->comOffset_);
      if (rb->isKinematic_) {
        // Only the target: Bullet derives the push velocity from the last pose.
        b->setWorldTransform(target);
      } else {
        b->setWorldTransform(target);
        b->setInterpolationWorldTransform(target);
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        t->SetPositionAndRotation(pos, rot);
        rb->seenVersion_ = t->version();
      }
      b->activate(true);
      world_->updateSingleAabb(b);
    }
  }
  for (Collider* c : colliderList_.items()) {
    if (!c->object_) continue;
    GameObject* go = c->gameObject();
    if (go->layer != c->builtLayer_) {
      BuildCollider(c);
      continue;
    }
    Transform* ct = go->transform();
    unsigned v = ct->version();
    if (v == c->seenVersion_) continue;
    c->seenVersion_ = v;
    if (NearestBody(c) != c->resolved_) {  // put under (or taken from) a body
      QueueCollider(c);
      continue;
    }
    if (!SameScale(ct->lossyScale(), c->builtScale_)) {
      c->shapeDirty_ = true;
      QueueCollider(c);
      continue;
    }
    PlaceCollider(c);
  }
  if (structureDirty_) Rebuild();
  pushedAt_ = Transform::changeCount();
  pushedValid_ = true;
}

void PhysicsSystem::Sync() {
  if (structureDirty_) Rebuild();
  if (pushedValid_ && pushedAt_ == Transform::changeCount()) return;
  PushTransforms();
}

void PhysicsSystem::WriteBack() {
  // Parents first, so that writing a parent does not move a child already written; bodies of
  // one depth in the order they came. Sorted again only when bodies come, go or are rebuilt.
  if (depthOrderStale_) {
    depthOrder_ = bodyList_.items();
    std::stable_sort(depthOrder_.begin(), depthOrder_.end(),
                     [](Rigidbody* a, Rigidbody* b) { return a->depth_ < b->depth_; });
    depthOrderStale_ = false;
  }
  std::vector<Rigidbody*>& order = writeOrder_;
  order.clear();
  for (Rigidbody* rb : depthOrder_) {
    btRigidBody* b = rb->body_.get();
    if (!b) continue;
    bool moved = rb->isKinematic_ ? (rb->hasMoveTarget_ || rb->hasMoveRotation_) : b->isActive();
    if (moved) order.push_back(rb);
  }
  for (Rigidbody* rb : order) {
    const btTransform& w = rb->body_->getWorldTransform();
    Quaternion rot = FromBt(w.getRotation());
    Vector3 pos = FromBt(w.getOrigin()) - rot * rb->comOffset_;
    TransformOf(rb)->SetPositionAndRotation(pos, rot);
    rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
  }
  for (Rigidbody* rb : order) rb->seenVersion_ = TransformOf(rb)->version();
  for (Rigidbody* rb : order)
    for (Collider* c : rb->colliders_) c->seenVersion_ = TransformOf(c)->version();
}

}  // namespace engine
