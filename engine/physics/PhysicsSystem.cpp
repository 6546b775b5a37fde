#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet object tags (user index).
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Solid contacts count while the shapes are this close.
constexpr float kContactOffset = 0.01f;

enum class Kind { Static, Kinematic, Dynamic };

// Materials combine by average, as the game's tuning expects.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

struct Filter : btOverlapFilterCallback {
  const PhysicsSystem* sys = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return sys->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

Vector3 AbsScale(const Vector3& s) { return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }

bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

// The pose of a body's Bullet frame: the object's pose moved to the centre of mass.
btTransform BodyFrame(const Rigidbody* rb, const Vector3& comOffset) {
  Transform* t = rb->transform();
  Quaternion r = t->rotation();
  return ToBt(r, t->position() + r * comOffset);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Piles of small flat bodies (coins) creep with one friction direction and few iterations.
  world_->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  world_->getSolverInfo().m_numIterations = 20;
  // Moved static and kinematic objects get their boxes updated when they move.
  world_->setForceUpdateAllAabbs(false);
  auto f = std::make_unique<Filter>();
  f->sys = this;
  filter_ = std::move(f);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  for (auto& row : layerCollides_) row = 0xffffffffu;
  RegisterPhysicsPicking();
}

PhysicsSystem::~PhysicsSystem() {
  for (ConfigurableJoint* j : joints_) j->Drop(*this);
  for (Collider* c : colliders_) {
    if (c->object_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->registered_ = false;
    c->system_ = nullptr;
    c->body_ = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    if (rb->body_) world_->removeRigidBody(rb->body_.get());
    rb->body_.reset();
    rb->compound_.reset();
    rb->registered_ = false;
    rb->system_ = nullptr;
  }
  for (Collider* c : colliders_) c->shape_.reset();
}

PhysicsSystem* PhysicsSystem::Current() {
  World* w = World::current();
  return w ? &w->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Rigidbody* rb : bodies_)
    if (rb->body_ && rb->useGravity_ && !rb->isKinematic_) {
      rb->body_->setGravity(ToBt(g));
      rb->body_->activate();
    }
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    layerCollides_[a] &= ~(1u << b);
    layerCollides_[b] &= ~(1u << a);
  } else {
    layerCollides_[a] |= 1u << b;
    layerCollides_[b] |= 1u << a;
  }
  structureDirty_ = true;
  for (Collider* c : colliders_) c->builtLayer_ = -1;  // re-pair everything at the next sync
  for (Rigidbody* rb : bodies_) rb->builtLayer_ = -1;
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerCollides_[a] >> b) & 1u;
}

void PhysicsSystem::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) return;
  PairKey k{std::min(a, b), std::max(a, b)};
  if (ignore) ignoredPairs_.insert(k);
  else ignoredPairs_.erase(k);
  a->builtLayer_ = -1;
  b->builtLayer_ = -1;
  if (a->body_) a->body_->builtLayer_ = -1;
  if (b->body_) b->body_->builtLayer_ = -1;
}

// ---- registration ----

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

// ---- building ----

btTransform PhysicsSystem::ColliderWorldTransform(const Collider* c) {
  Transform* t = c->transform();
  if (dynamic_cast<const CharacterController*>(c)) return ToBt(Quaternion::identity, t->position() + c->ShapeCenter());
  return ToBt(t->rotation(), t->TransformPoint(c->ShapeCenter()));
}

void PhysicsSystem::PlaceCollider(Collider* c) {
  if (!c->object_) return;
  btTransform tr = ColliderWorldTransform(c);
  c->object_->setWorldTransform(tr);
  c->object_->setInterpolationWorldTransform(tr);
  world_->updateSingleAabb(c->object_.get());
}

void PhysicsSystem::RemoveColliderObject(Collider* c) {
  world_->removeCollisionObject(c->object_.get());
  c->object_.reset();
}

void PhysicsSystem::BuildCollider(Collider* c) {
  if (c->object_) RemoveColliderObject(c);
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c->shape_.get());
  obj->setUserIndex(kColliderObject);
  obj->setUserPointer(c);
  int flags = 0;
  bool moving = c->body_ != nullptr || dynamic_cast<CharacterController*>(c) != nullptr;
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  if (moving) obj->setActivationState(DISABLE_DEACTIVATION);
  obj->setFriction(c->material_.dynamicFriction);
  obj->setRestitution(c->material_.bounciness);
  c->object_ = std::move(obj);
  c->builtLayer_ = c->gameObject()->layer;
  c->seenVersion_ = c->transform()->version();
  btTransform tr = ColliderWorldTransform(c);
  c->object_->setWorldTransform(tr);
  c->object_->setInterpolationWorldTransform(tr);
  world_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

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
  rb->builtLayer_ = rb->gameObject()->layer;

  std::vector<Collider*> solid;
  for (Collider* c : colliders_)
    if (c->body_ == rb && !c->object_ && c->shape_) solid.push_back(c);

  // The old compound may still be in the world: take the body out before changing shapes.
  bool had = rb->body_ != nullptr;
  if (had) DropJointsOf(rb);  // their frames depend on the centre of mass; remade at the next step
  if (had && rb->body_->isInWorld()) world_->removeRigidBody(rb->body_.get());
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
      Child k{inv * FromBt(w.getRotation()), inv * (FromBt(w.getOrigin()) - bodyPos), 1};
      btVector3 mn, mx;
      c->shape_->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 e = mx - mn;
      k.weight = std::max(1e-6f, e.x() * e.y() * e.z());
      sum += k.pos * k.weight;
      total += k.weight;
      kids.push_back(k);
    }
    rb->comOffset_ = rb->customCenterOfMass_ ? Vector3::Scale(rb->centerOfMass_, scale) : sum / total;
    rb->compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solid.size()));
    for (std::size_t i = 0; i < solid.size(); ++i) {
      rb->compound_->addChildShape(ToBt(kids[i].rot, kids[i].pos - rb->comOffset_), solid[i]->shape_.get());
      solid[i]->childIndex_ = static_cast<int>(i);
    }
    shape = rb->compound_.get();
  }
  rb->colliders_ = solid;
  for (Collider* c : solid) c->seenVersion_ = c->transform()->version();

  if (!had) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, btVector3(0, 0, 0));
    rb->body_ = std::make_unique<btRigidBody>(info);
    rb->body_->setUserIndex(kBodyObject);
    rb->body_->setUserPointer(rb);
    rb->body_->setLinearVelocity(ToBt(rb->pendingVelocity_));
    rb->body_->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
  } else {
    rb->body_->setCollisionShape(shape);
  }
  btTransform frame = BodyFrame(rb, rb->comOffset_);
  rb->body_->setWorldTransform(frame);
  rb->body_->setInterpolationWorldTransform(frame);
  rb->seenVersion_ = t->version();
  ApplyBodyProperties(rb);
  world_->addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  ApplyBodyProperties(rb);  // adding resets gravity
  oldCompound.reset();
}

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
    float m = std::max(rb->mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!rb->colliders_.empty()) shape->calculateLocalInertia(m, inertia);
    b->setMassProps(m, inertia);
    if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
  }
  if (rb->colliders_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->setCollisionFlags(flags);
  b->updateInertiaTensor();
  b->setDamping(0, 0);  // drag is applied by the engine, in its own units
  int c = rb->constraints_;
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
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  // About the energy threshold game tuning expects; lower keeps piles jittering awake.
  b->setSleepingThresholds(0.15f, 0.2f);
  if (!rb->colliders_.empty()) {
    const PhysicMaterial& mat = rb->colliders_[0]->material_;
    b->setFriction(mat.dynamicFriction);
    b->setRestitution(mat.bounciness);
    // Small fast bodies (coins) would pass through thin walls in one step.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = (mx - mn) * 0.5f;
    float smallest = std::min(e.x(), std::min(e.y(), e.z()));
    // Bodies the size of a person do not tunnel at game speeds; sweeping them costs a lot.
    bool small = smallest < 0.15f;
    b->setCcdMotionThreshold(small ? smallest : 0);
    b->setCcdSweptSphereRadius(small ? smallest * 0.5f : 0);
  }
}

Rigidbody* PhysicsSystem::NearestBody(const Collider* c) {
  if (dynamic_cast<const CharacterController*>(c)) return nullptr;
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>(); b && b->registered_) return b;
  return nullptr;
}

void PhysicsSystem::Rebuild() {
  structureDirty_ = false;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // freed once no compound uses them
  for (Collider* c : colliders_) {
    Rigidbody* r = NearestBody(c);
    Vector3 scale = c->transform()->lossyScale();
    bool scaleChanged = !SameScale(scale, c->builtScale_);
    bool forBodyBefore = c->resolved_ != nullptr;
    if (r != c->resolved_ || c->shapeDirty_ || scaleChanged) {
      if (c->body_) c->body_->dirty_ = true;
      if (r) r->dirty_ = true;
      if (c->shapeDirty_ || scaleChanged || forBodyBefore != (r != nullptr) || !c->shape_) {
        graveyard.push_back(std::move(c->shape_));
        c->builtScale_ = scale;
        c->shape_ = c->BuildShape(AbsScale(scale), r != nullptr);
        if (c->object_) RemoveColliderObject(c);
      }
      c->shapeDirty_ = false;
      c->resolved_ = r;
      bool member = r && !c->isTrigger_;
      c->body_ = r;
      if (member) {
        if (c->object_) RemoveColliderObject(c);
      } else {
        BuildCollider(c);
      }
    }
  }
  for (Rigidbody* rb : bodies_)
    if (rb->dirty_) BuildBody(rb);
  graveyard.clear();
}

void PhysicsSystem::PushTransforms() {
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    if (!b) continue;
    Transform* t = rb->transform();
    if (rb->gameObject()->layer != rb->builtLayer_) {
      world_->removeRigidBody(b);
      world_->addRigidBody(b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      ApplyBodyProperties(rb);
      rb->builtLayer_ = rb->gameObject()->layer;
    }
    unsigned v = t->version();
    bool childMoved = false;
    for (Collider* c : rb->colliders_)
      if (c->transform() != t && c->transform()->version() != c->seenVersion_) childMoved = true;
    if (childMoved && rb->compound_) {
      // A child collider moved against its body (an animated part): move it in the compound.
      Quaternion inv = Quaternion::Inverse(t->rotation());
      Vector3 bodyPos = t->position();
      for (std::size_t i = 0; i < rb->colliders_.size(); ++i) {
        Collider* c = rb->colliders_[i];
        unsigned cv = c->transform()->version();
        if (c->transform() == t || cv == c->seenVersion_) continue;
        if (NearestBody(c) != rb) {
          structureDirty_ = true;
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
        for (Collider* c : rb->colliders_) c->shapeDirty_ = true;
        structureDirty_ = true;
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
  for (Collider* c : colliders_) {
    if (!c->object_) continue;
    if (c->gameObject()->layer != c->builtLayer_) {
      BuildCollider(c);
      continue;
    }
    unsigned v = c->transform()->version();
    if (v == c->seenVersion_) continue;
    c->seenVersion_ = v;
    if (NearestBody(c) != c->resolved_) {  // put under (or taken from) a body
      structureDirty_ = true;
      continue;
    }
    if (!SameScale(c->transform()->lossyScale(), c->builtScale_)) {
      c->shapeDirty_ = true;
      structureDirty_ = true;
      continue;
    }
    PlaceCollider(c);
  }
  if (structureDirty_) Rebuild();
}

void PhysicsSystem::Sync() {
  if (structureDirty_) Rebuild();
  PushTransforms();
}

// ---- stepping ----

void PhysicsSystem::OnFixedStep(float dt) {
  lastDt_ = dt;
  Sync();
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Apply(*this);
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    if (!b || rb->isKinematic_ || !b->isActive()) continue;
    if (rb->drag_ > 0) b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1 - rb->drag_ * dt));
    if (rb->angularDrag_ > 0)
      b->setAngularVelocity(b->getAngularVelocity() * std::max(0.0f, 1 - rb->angularDrag_ * dt));
  }
  for (Rigidbody* rb : bodies_)
    if (btRigidBody* b = rb->body_.get())
      rb->preStepVelocity_ = rb->isKinematic_ ? Vector3::zero : FromBt(b->getLinearVelocity() + b->getGravity() * dt);
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  WriteBack();
}

void PhysicsSystem::WriteBack() {
  std::vector<Rigidbody*>& order = writeOrder_;
  order.clear();
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    if (!b) continue;
    bool moved = rb->isKinematic_ ? (rb->hasMoveTarget_ || rb->hasMoveRotation_) : b->isActive();
    if (moved) order.push_back(rb);
  }
  // Parents first, so that writing a parent does not move a child already written.
  std::stable_sort(order.begin(), order.end(), [](Rigidbody* a, Rigidbody* b) { return a->depth_ < b->depth_; });
  for (Rigidbody* rb : order) {
    const btTransform& w = rb->body_->getWorldTransform();
    Quaternion rot = FromBt(w.getRotation());
    Vector3 pos = FromBt(w.getOrigin()) - rot * rb->comOffset_;
    rb->transform()->SetPositionAndRotation(pos, rot);
    rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
  }
  for (Rigidbody* rb : order) rb->seenVersion_ = rb->transform()->version();
  for (Rigidbody* rb : order)
    for (Collider* c : rb->colliders_) c->seenVersion_ = c->transform()->version();
}

// ---- pairs ----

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

bool PhysicsSystem::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  struct Side {
    Kind kind = Kind::Static;
    bool trigger = false;
    int layer = 0;
    const Rigidbody* rb = nullptr;
    const Collider* single = nullptr;
  };
  auto side = [](const btCollisionObject* o, Side& s) {
    if (o->getUserIndex() == kColliderObject) {
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      s.single = c;
      s.trigger = c->isTrigger_;
      s.layer = c->gameObject()->layer;
      s.rb = c->body_;
      if (s.rb) {
        if (!s.rb->detectCollisions_) return false;
        s.kind = s.rb->isKinematic_ ? Kind::Kinematic : Kind::Dynamic;
      } else {
        s.kind = dynamic_cast<const CharacterController*>(c) ? Kind::Kinematic : Kind::Static;
      }
      return true;
    }
    if (o->getUserIndex() == kBodyObject) {
      auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
      if (rb->colliders_.empty() || !rb->detectCollisions_) return false;
      s.rb = rb;
      s.layer = rb->gameObject()->layer;
      s.kind = rb->isKinematic_ ? Kind::Kinematic : Kind::Dynamic;
      if (rb->colliders_.size() == 1) s.single = rb->colliders_[0];
      return true;
    }
    return false;
  };
  Side sa, sb;
  if (!side(a, sa) || !side(b, sb)) return false;
  if (sa.rb && sa.rb == sb.rb) return false;
  if (!LayersCollide(sa.layer, sb.layer)) return false;
  if (sa.kind == Kind::Static && sb.kind == Kind::Static) return false;
  if (!sa.trigger && !sb.trigger && sa.kind != Kind::Dynamic && sb.kind != Kind::Dynamic) return false;
  if (sa.single && sb.single && !ignoredPairs_.empty() &&
      ignoredPairs_.count(PairKey{std::min(sa.single, sb.single), std::max(sa.single, sb.single)}))
    return false;
  return true;
}

void PhysicsSystem::GatherContacts() {
  for (Pair& p : pairs_) {
    p.seen = false;
    p.contacts.clear();
    p.impulseOnA = Vector3::zero;
  }
  const std::size_t before = pairs_.size();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    // Without compounds every point of a manifold belongs to the same two colliders.
    auto compound = [](const btCollisionObject* o) {
      return o->getUserIndex() == kBodyObject && static_cast<const Rigidbody*>(o->getUserPointer())->compound_;
    };
    const bool perPoint = compound(oa) || compound(ob);
    Collider* lastA = nullptr;
    Collider* lastB = nullptr;
    Pair* pair = nullptr;
    bool swap = false;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* ca = perPoint || k == 0 ? ColliderOf(oa, pt.m_index0) : lastA;
      Collider* cb = perPoint || k == 0 ? ColliderOf(ob, pt.m_index1) : lastB;
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->isTrigger_ || cb->isTrigger_;
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      if (!pair || ca != lastA || cb != lastB) {
        lastA = ca;
        lastB = cb;
        if (!ignoredPairs_.empty() && ignoredPairs_.count(PairKey{std::min(ca, cb), std::max(ca, cb)})) {
          pair = nullptr;
          continue;
        }
        swap = cb->order_ < ca->order_;
        Collider* first = swap ? cb : ca;
        Collider* second = swap ? ca : cb;
        PairKey key{first, second};
        auto it = pairIndex_.find(key);
        if (it == pairIndex_.end()) {
          pairIndex_.emplace(key, pairs_.size());
          Pair np2;
          np2.a = first;
          np2.b = second;
          np2.refA = first;
          np2.refB = second;
          pairs_.push_back(std::move(np2));
          pair = &pairs_.back();
        } else {
          pair = &pairs_[it->second];
        }
        pair->seen = true;
        pair->trigger = trigger;
      }
      if (!trigger) {
        // normalWorldOnB points from body 1 towards body 0.
        Vector3 nrm = FromBt(pt.m_normalWorldOnB);
        if (swap) nrm = -nrm;
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = nrm;
        cp.separation = pt.getDistance();
        cp.thisCollider = pair->a;
        cp.otherCollider = pair->b;
        pair->contacts.push_back(cp);
        pair->impulseOnA += nrm * pt.getAppliedImpulse();
      }
    }
  }
  // Events in pair order; pairs no longer touching leave the list.
  events_.clear();
  gone_.clear();
  bool anyGone = false;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (!p.seen) {
      anyGone = true;
      events_.push_back({PairKey{p.a, p.b}, Phase::Exit});
      gone_.push_back(std::move(p));
    } else {
      events_.push_back({PairKey{p.a, p.b}, i >= before ? Phase::Enter : Phase::Stay});
    }
  }
  if (anyGone) {
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
    pairIndex_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(PairKey{pairs_[i].a, pairs_[i].b}, i);
  }

  // Callbacks may end pairs and add colliders: work on copies, look pairs up again each time.
  std::vector<Event> events;
  events.swap(events_);
  std::vector<Pair> gone;
  gone.swap(gone_);
  ++dispatching_;
  std::size_t goneAt = 0;
  for (const Event& e : events) {
    if (e.phase == Phase::Exit) {
      Pair& p = gone[goneAt++];
      if (Listens(p.a) || Listens(p.b)) Dispatch(p, Phase::Exit);
      continue;
    }
    auto it = pairIndex_.find(e.key);
    if (it == pairIndex_.end()) continue;  // ended by a callback (a collider was disabled)
    if (!Listens(pairs_[it->second].a) && !Listens(pairs_[it->second].b)) continue;
    Pair p = pairs_[it->second];
    Dispatch(p, e.phase);
  }
  --dispatching_;
  events.clear();
  gone.clear();
  if (events_.empty()) events_.swap(events);  // keep the storage for the next step
  if (gone_.empty()) gone_.swap(gone);
}

bool PhysicsSystem::Listens(const Collider* c) {
  Rigidbody* rb = c->body_;
  GameObject* own = c->gameObject();
  GameObject* other = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
  // Cached against the component counts: looking at every component each step is costly.
  std::size_t key = own->components().size() + (other ? other->components().size() << 16 : 0) +
                    (other ? std::size_t{1} << 40 : 0);
  if (key == c->listensKey_) return c->listens_;
  auto listens = [](const GameObject* go) {
    for (auto& comp : go->components()) {
      Component* k = comp.get();
      // The physics' own parts and the transform do nothing with contacts.
      if (dynamic_cast<Transform*>(k) || dynamic_cast<Collider*>(k) || dynamic_cast<Rigidbody*>(k) ||
          dynamic_cast<ConfigurableJoint*>(k))
        continue;
      return true;
    }
    return false;
  };
  c->listensKey_ = key;
  c->listens_ = listens(own) || (other && listens(other));
  return c->listens_;
}

void PhysicsSystem::OnAfterFixedStep() { GatherContacts(); }

void PhysicsSystem::OnSceneUnload() { unloading_ = true; }

void PhysicsSystem::OnFrameStart() { unloading_ = false; }

void PhysicsSystem::SendExitsFor(const Collider* c) {
  std::vector<Pair> ending;
  std::vector<Pair> kept;
  for (Pair& p : pairs_) {
    if (p.a == c || p.b == c) ending.push_back(std::move(p));
    else kept.push_back(std::move(p));
  }
  if (ending.empty()) return;
  // Bodies resting on what goes away must not sleep on through it.
  for (Pair& p : ending)
    for (Collider* side : {p.a, p.b})
      if (side != c && side->body_ && side->body_->body_) side->body_->body_->activate(true);
  pairs_ = std::move(kept);
  pairIndex_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i) pairIndex_.emplace(PairKey{pairs_[i].a, pairs_[i].b}, i);
  if (unloading_) return;  // the whole scene goes: nobody is told of every touch ending
  for (Pair& p : ending) {
    p.contacts.clear();
    Dispatch(p, Phase::Exit);
  }
}

namespace {

// Every component of the collider's object, and of its body's object when that differs.
template <class F>
void ForRecipients(Collider* self, F&& f) {
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
  Ref<GameObject> refs[2] = {objects[0], objects[1]};
  for (int k = 0; k < 2; ++k) {
    for (std::size_t i = 0;; ++i) {
      GameObject* go = refs[k].get();
      if (!go || !go->activeInHierarchy() || i >= go->components().size()) break;
      Component* comp = go->components()[i].get();
      if (comp->IsDestroyRequested() && !comp->gameObject()->IsDestroyRequested()) continue;
      f(comp);
    }
  }
}

}  // namespace

Vector3 PhysicsSystem::ContactVelocity(const Collider* c) {
  if (Rigidbody* rb = c->body_) return rb->isKinematic_ ? rb->velocity() : rb->preStepVelocity_;
  if (auto* cc = dynamic_cast<const CharacterController*>(c)) return cc->velocity();
  return Vector3::zero;
}

bool PhysicsSystem::Live(const Pair& p, Phase phase) const {
  if (!p.refA || !p.refB) return false;
  // A pair ended by the first side's callback (a collider switched off) says no more.
  return phase == Phase::Exit || pairIndex_.count(PairKey{p.a, p.b}) != 0;
}

void PhysicsSystem::Dispatch(Pair& p, Phase phase) {
  Collider* a = p.refA.get();
  Collider* b = p.refB.get();
  if (!a || !b) return;
  if (p.trigger) {
    auto send = [phase](Collider* self, Collider* other) {
      Ref<Collider> otherRef = other;
      ForRecipients(self, [&](Component* comp) {
        Collider* o = otherRef.get();
        if (!o) return;
        switch (phase) {
          case Phase::Enter: CallSafely(comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(o); }); break;
          case Phase::Stay: CallSafely(comp, "OnTriggerStay", [&] { comp->OnTriggerStay(o); }); break;
          case Phase::Exit: CallSafely(comp, "OnTriggerExit", [&] { comp->OnTriggerExit(o); }); break;
        }
      });
    };
    send(a, b);
    if (Live(p, phase)) send(b, a);
    return;
  }
  auto make = [&](Collider* self, Collider* other, bool flip) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.relativeVelocity = ContactVelocity(other) - ContactVelocity(self);
    c.impulse = flip ? -p.impulseOnA : p.impulseOnA;
    c.contacts = p.contacts;
    if (flip)
      for (ContactPoint& cp : c.contacts) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
    return c;
  };
  Collision forA = make(a, b, false);
  Collision forB = make(b, a, true);
  auto send = [phase](Collider* self, const Collision& col) {
    ForRecipients(self, [&](Component* comp) {
      switch (phase) {
        case Phase::Enter: CallSafely(comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(col); }); break;
        case Phase::Stay: CallSafely(comp, "OnCollisionStay", [&] { comp->OnCollisionStay(col); }); break;
        case Phase::Exit: CallSafely(comp, "OnCollisionExit", [&] { comp->OnCollisionExit(col); }); break;
      }
    });
  };
  send(a, forA);
  if (Live(p, phase)) send(b, forB);
}

bool PhysicsSystem::QueryAccepts(const Collider* c, int layerMask, int triggerMode) const {
  if (!c || !c->registered_) return false;
  if (!((layerMask >> (c->gameObject()->layer & 31)) & 1)) return false;
  if (c->isTrigger_) {
    bool hit = triggerMode == 2 || (triggerMode == 0 && queriesHitTriggers);
    if (!hit) return false;
  }
  if (c->body_ && !c->body_->detectCollisions_) return false;
  return true;
}

}  // namespace engine
