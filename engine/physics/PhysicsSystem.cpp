// Setting up and tearing down a world's physics, and its settings.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/PhysicsPicking.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_parts;

namespace {

// The last answer of Current(): every query asks, and the world's lookup by type is a hash of
// the type's name. Cleared when that system goes.
World* currentWorld = nullptr;
PhysicsSystem* currentSystem = nullptr;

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

// Bullet's pair cache asks the pair rule before it looks a pair up, and the broadphase hands it
// every overlap of a box that moved, most of them pairs it holds already: those are looked up
// first. A held pair is kept either way, so nothing changes but the rule's calls.
struct PairCache : btHashedOverlappingPairCache {
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
    if (btBroadphasePair* held = findPair(p0, p1)) return held;
    return btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
  }
};

// Each island (bodies touching or joined) is solved on its own, with as many passes as its
// bodies ask for; islands do not share bodies, so solving them apart changes nothing else.
struct IslandSolver : btSequentialImpulseConstraintSolver {
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debug, btDispatcher* dispatcher) override {
    int n = 0;
    for (int i = 0; i < numBodies; ++i)
      if (bodies[i]->getUserIndex() == kBodyObject)
        n = std::max(n, static_cast<const Rigidbody*>(bodies[i]->getUserPointer())->solverIterations());
    if (n == 0 || n == info.m_numIterations)
      return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                             numConstraints, info, debug, dispatcher);
    btContactSolverInfo own = info;
    own.m_numIterations = n;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, own, debug, dispatcher);
  }
};

// A body asleep against a still collider that has not moved since the step before: nothing
// between them can change, so their contact stays as it was instead of being worked out again
// at every step (a crowd resting on its floor). Bullet does the same for its own static bodies.
bool Resting(const btCollisionObject* sleeper, const btCollisionObject* still, long long step) {
  return !sleeper->isActive() && still->isStaticObject() && still->getUserIndex() == kColliderObject &&
         still->getUserIndex2() < step;
}

// A shape's box in world space: its centre, its axes (the object's basis) and half sizes.
struct WorldBox {
  btVector3 centre;
  const btMatrix3x3* axes;
  btVector3 half;
};

WorldBox BoxOf(const btCollisionObject* o) {
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  const btTransform& t = o->getWorldTransform();
  return {t * ((mn + mx) * 0.5f), &t.getBasis(), (mx - mn) * 0.5f};
}

// Whether the two boxes lie further apart than `gap` along one of their six face normals: then
// the shapes inside them are too, and no contact can come of them.
bool BoxesApart(const WorldBox& a, const WorldBox& b, btScalar gap) {
  const btMatrix3x3& ra = *a.axes;
  const btMatrix3x3& rb = *b.axes;
  const btVector3 d = b.centre - a.centre;
  btScalar r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = std::fabs(ra.getColumn(i).dot(rb.getColumn(j)));
  for (int i = 0; i < 3; ++i) {
    const btScalar reach = a.half[i] + b.half[0] * r[i][0] + b.half[1] * r[i][1] + b.half[2] * r[i][2];
    if (std::fabs(d.dot(ra.getColumn(i))) > reach + gap) return true;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar reach = b.half[j] + a.half[0] * r[0][j] + a.half[1] * r[1][j] + a.half[2] * r[2][j];
    if (std::fabs(d.dot(rb.getColumn(j))) > reach + gap) return true;
  }
  return false;
}

// The pair's own word, which Bullet's hashed pair cache sets to zero when it makes the pair and
// then leaves alone, keeps what the last narrow phase left: one contact record, empty, and its
// breaking distance. A pair that lies apart is then told apart without a look at the record
// (kept elsewhere in memory): nothing but the pair's narrow phase fills it.
constexpr std::uint32_t kEmptyRecordMark = 0x9e3779b9u;
struct EmptyRecord {
  float threshold;
  std::uint32_t mark;
};
static_assert(sizeof(EmptyRecord) == sizeof(void*));

bool KnownEmpty(const btBroadphasePair& pair, btScalar& threshold) {
  EmptyRecord r;
  std::memcpy(&r, &pair.m_internalInfo1, sizeof r);
  threshold = r.threshold;
  return r.mark == kEmptyRecordMark;
}

void SetKnownEmpty(btBroadphasePair& pair, bool empty, btScalar threshold) {
  const EmptyRecord r{empty ? threshold : 0.0f, empty ? kEmptyRecordMark : 0u};
  std::memcpy(&pair.m_internalInfo1, &r, sizeof r);
}

// The breaking distance of the pair's one contact record while it is empty; false otherwise.
bool EmptyRecordOf(const btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b, btScalar& threshold) {
  if (!pair.m_algorithm || !a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) return false;
  static thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() != 1 || manifolds[0]->getNumContacts() != 0) return false;
  threshold = manifolds[0]->getContactBreakingThreshold();
  return true;
}

// Two convex shapes whose contact record is empty and whose boxes lie apart by more than the
// distance at which a contact is kept: the narrow phase would find nothing, so it is not run
// (a ragdoll's limbs overlap each other's bounds at every step without ever touching).
bool FarApart(btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b) {
  if (!pair.m_algorithm) return false;
  btScalar threshold = 0;
  if (!KnownEmpty(pair, threshold)) {
    if (!EmptyRecordOf(pair, a, b, threshold)) return false;
    SetKnownEmpty(pair, true, threshold);
  }
  return BoxesApart(BoxOf(a), BoxOf(b), threshold + 0.005f);
}

// A pair of bodies joined without collision (a ragdoll's neighbouring limbs) has no algorithm:
// Bullet looks through their joints at every step to find it has nothing to do. The same word
// keeps that answer while no joint has changed.
constexpr std::uint32_t kJoinedMark = 0x7f4a7c15u;

bool KnownJoined(const btBroadphasePair& pair, std::uint32_t epoch) {
  std::uint32_t w[2];
  std::memcpy(w, &pair.m_internalInfo1, sizeof w);
  return w[1] == kJoinedMark && w[0] == epoch;
}

void SetKnownJoined(btBroadphasePair& pair, std::uint32_t epoch) {
  const std::uint32_t w[2] = {epoch, kJoinedMark};
  std::memcpy(&pair.m_internalInfo1, w, sizeof w);
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto& d = static_cast<StepDispatcher&>(dispatcher);
  if (Resting(a, b, d.step) || Resting(b, a, d.step)) return;
  if (!pair.m_algorithm && KnownJoined(pair, d.jointEpoch)) return;
  if (FarApart(pair, a, b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!pair.m_algorithm) {
    if (!a->checkCollideWith(b)) SetKnownJoined(pair, d.jointEpoch);
    return;
  }
  btScalar threshold = 0;
  const bool empty = EmptyRecordOf(pair, a, b, threshold);
  SetKnownEmpty(pair, empty, threshold);
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<StepDispatcher>(config_.get());
  dispatcher_->setNearCallback(&NearCallback);
  pairCache_ = std::make_unique<PairCache>();
  broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
  solver_ = std::make_unique<IslandSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Piles of small flat bodies (coins) creep with one friction direction and few iterations.
  world_->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  world_->getSolverInfo().m_numIterations = Rigidbody::kDefaultSolverIterations;
  world_->getSolverInfo().m_minimumSolverBatchSize = 1;  // islands apart: each takes its own count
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
  if (currentSystem == this) {
    currentSystem = nullptr;
    currentWorld = nullptr;
  }
  for (ConfigurableJoint* j : joints_) j->Drop(*this);
  for (Collider* c : colliderList_.items()) {
    if (c->object_) world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->registered_ = false;
    c->system_ = nullptr;
    c->body_ = nullptr;
  }
  for (Rigidbody* rb : bodyList_.items()) {
    if (rb->body_) world_->removeRigidBody(rb->body_.get());
    rb->body_.reset();
    rb->compound_.reset();
    rb->registered_ = false;
    rb->system_ = nullptr;
    rb->attached_.clear();
  }
  for (Collider* c : colliderList_.items()) c->shape_.reset();
}

PhysicsSystem* PhysicsSystem::Current() {
  World* w = World::current();
  if (!w) return nullptr;
  if (w != currentWorld || !currentSystem) {
    currentSystem = &w->GetSystem<PhysicsSystem>();
    currentWorld = w;
  }
  return currentSystem;
}

void PhysicsSystem::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Rigidbody* rb : bodyList_.items())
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
  for (Collider* c : colliderList_.items()) c->builtLayer_ = -1;  // re-pair everything at the next sync
  for (Rigidbody* rb : bodyList_.items()) rb->builtLayer_ = -1;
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

void PhysicsSystem::JointsChanged() { ++static_cast<StepDispatcher&>(*dispatcher_).jointEpoch; }

void PhysicsSystem::OnAfterFixedStep() { GatherContacts(); }

void PhysicsSystem::OnSceneUnload() { unloading_ = true; }

void PhysicsSystem::OnFrameStart() { unloading_ = false; }

}  // namespace engine
