/*
 * Answers rays, sphere sweeps and overlap tests from the Bullet world, and forwards global
 * settings to the current PhysicsSystem. A query first goes through Ready(), which syncs the
 * system, then runs a Bullet test with one of the callbacks here. The callbacks filter twice: by
 * whole object before the costly shape test, then by single collider for each hit, since one body
 * can hold several colliders. Without a system, queries find nothing and the setters do nothing.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// An infinite ray is cast this far: the levels are far smaller, floats stay precise.
constexpr float kFar = 100000.0f;

// Negative distances become 0, while infinity and NaN both fall back to kFar.
float Reach(float maxDistance) { return std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : kFar; }

// Objects that can report anything at all; the collider test comes per hit.
bool ObjectQueryable(const btCollisionObject* o) {
  // The user index says what the user pointer points to, so it has to be checked before the cast.
  // Objects with neither tag are left out of queries.
  if (o->getUserIndex() == physics_parts::kBodyObject) {
    auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    return rb->detectCollisions();
  }
  return o->getUserIndex() == physics_parts::kColliderObject;
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.point = FromBt(point);
  // A zero normal is passed on as it is, since normalizing it would divide by zero.
  h.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
  h.distance = distance;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  // For a collider on a child object this is the body's transform, whereas gameObject() gives the
  // collider's own object.
  h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
  return h;
}

// Collects ray hits in one of two ways: the single nearest in best, or, with all set, one per
// collider in hits. The value returned from addSingleResult tells Bullet which part of the ray
// still matters.
struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsSystem* sys;
  int mask;
  QueryTriggerInteraction triggers;
  bool all;
  float length;
  btVector3 from, to;
  std::vector<RaycastHit> hits;  // all: one per collider
  RaycastHit best;               // nearest
  bool any = false;

  RayCallback(const PhysicsSystem* s, int m, QueryTriggerInteraction t, bool a, const btVector3& f, const btVector3& e, float len)
      : sys(s), mask(m), triggers(t), all(a), length(len), from(f), to(e) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Layers and triggers are sorted out before the shape test, which is what a ray costs.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ObjectQueryable(o) && sys->QueryMayAccept(o, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a convex part of a compound shape Bullet puts the child's index into m_triangleIndex.
    // ColliderOf needs it to tell the colliders of one body apart; -1 means no shape info came
    // with the hit.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = sys->ColliderOf(r.m_collisionObject, child);
    // A refused collider leaves the closest fraction as it was, so the ray carries on to whatever
    // lies behind it.
    if (!sys->QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
    if (!all && r.m_hitFraction > m_closestHitFraction) return r.m_hitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 40 unit ray is a distance of 10.
    RaycastHit h = MakeHit(c, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length);
    if (all) {
      // One hit per collider, the nearest.
      auto it = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& o) { return o.collider == c; });
      // A mesh can be hit in several triangles, reported in no fixed order. Hits at 7 and then 3
      // on the same collider leave one entry, at 3.
      if (it == hits.end()) hits.push_back(h);
      else if (h.distance < it->distance) *it = h;
      m_collisionObject = r.m_collisionObject;
      // The closest fraction is not lowered here, as that would cut off the colliders further
      // along the ray.
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = h;
    any = true;
    return r.m_hitFraction;
  }
};

// Keeps the nearest hit of a moving convex shape, with the same two filters as the ray callback.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsSystem* sys;
  int mask;
  QueryTriggerInteraction triggers;
  float length;
  bool hit = false;
  RaycastHit best;

  SweepCallback(const PhysicsSystem* s, int m, QueryTriggerInteraction t, float len) : sys(s), mask(m), triggers(t), length(len) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // As for rays: layers and triggers sorted out before the shape test.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ObjectQueryable(o) && sys->QueryMayAccept(o, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The closest fraction goes back unchanged, so a shape touched at the start does not stop the
    // sweep from finding others further on.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;  // touching at the start: skipped
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = sys->ColliderOf(r.m_hitCollisionObject, child);
    if (!sys->QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
    // An equal fraction gets past this test, so of two hits at the same distance the one reported
    // later is kept.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    // Despite its name, m_hitPointLocal is in world space for a sweep. The distance is how far the
    // shape travelled, not how far away the point is: a sphere of radius 0.5 meets a wall 10 units
    // ahead after about 9.5.
    best = MakeHit(c, r.m_hitPointLocal, n, r.m_hitFraction * length);
    hit = true;
    return r.m_hitFraction;
  }
};

// Gathers the colliders that touch the probe, each listed once however many contact points it
// yields.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const PhysicsSystem* sys;
  const btCollisionObject* probe;
  int mask;
  QueryTriggerInteraction triggers;
  bool anyWillDo;  // only whether something is there: no shape test after the first find
  std::vector<Collider*> found;

  OverlapCallback(const PhysicsSystem* s, const btCollisionObject* p, int m, QueryTriggerInteraction t, bool any)
      : sys(s), probe(p), mask(m), triggers(t), anyWillDo(any) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (anyWillDo && !found.empty()) return false;
    // As for rays: layers and triggers sorted out before the shape test.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ObjectQueryable(o) && sys->QueryMayAccept(o, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports pairs that are merely close; a positive distance is a gap, while 0
    // counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either side of the pair, so it is recognised by its address, and the
    // index of the opposite side picks the collider.
    bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = sys->ColliderOf(other, firstIsProbe ? index1 : index0);
    if (!sys->QueryAccepts(c, mask, triggers)) return 0;
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// The queries below all start here, so Sync has run before Bullet is asked anything. The settings
// functions use Current() directly and do not sync.
PhysicsSystem* Ready() {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (s) s->Sync();
  return s;
}

// The nearest hit without a list: the common query, hundreds a frame in some games.
bool CastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
                 RaycastHit& out) {
  PhysicsSystem* s = Ready();
  // Normalizing makes maxDistance count in world units: direction (0,0,2) with maxDistance 5 ends
  // 5 units away. A zero direction has no ray and finds nothing.
  Vector3 dir = direction.normalized();
  if (!s || dir == Vector3::zero) return false;
  float len = Reach(maxDistance);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  RayCallback cb(s, mask, q, false, from, to, len);
  s->dynamicsWorld()->rayTest(from, to, cb);
  // out is written only on a hit, so the caller's value survives a miss.
  if (!cb.any) return false;
  out = cb.best;
  return true;
}

std::vector<RaycastHit> CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                                QueryTriggerInteraction q) {
  PhysicsSystem* s = Ready();
  Vector3 dir = direction.normalized();
  if (!s || dir == Vector3::zero) return {};
  float len = Reach(maxDistance);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
  RayCallback cb(s, mask, q, true, from, to, len);
  s->dynamicsWorld()->rayTest(from, to, cb);
  // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
  // that order among equal distances.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // A member of a local is not moved implicitly on return, so without std::move the list would be
  // copied.
  return std::move(cb.hits);
}

std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, int mask, QueryTriggerInteraction q,
                               bool anyWillDo = false) {
  PhysicsSystem* s = Ready();
  if (!s) return {};
  // The probe is a temporary that is never added to the world; contactTest only compares it with
  // what is there. It refers to the caller's shape, which has to live until the call returns.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(s, &probe, mask, q, anyWillDo);
  s->dynamicsWorld()->contactTest(&probe, cb);
  // Sorting by instance ID makes the result independent of the order in which Bullet found the
  // colliders.
  std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return std::move(cb.found);
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector3 Physics::gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // With no system the answer is ordinary downward gravity, so callers can read it at any time.
  return s ? s->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Reads as true when there is no system.
  return !s || s->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->queriesHitTriggers = on;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* s = PhysicsSystem::Current();
  // The system stores the question the other way round, whether layers collide, so the answer is
  // negated. Without a system no pair counts as ignored.
  return s && !s->LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->IgnoreCollision(a, b, ignore);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return CastNearest(origin, direction, maxDistance, layerMask, q, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return CastAll(origin, direction, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return CastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  PhysicsSystem* s = Ready();
  Vector3 dir = direction.normalized();
  // A radius of zero or less finds nothing here, unlike the overlap tests, which raise it to a
  // tiny positive value.
  if (!s || dir == Vector3::zero || radius <= 0) return false;
  float len = Reach(maxDistance);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * len));
  SweepCallback cb(s, layerMask, q, len);
  s->dynamicsWorld()->convexSweepTest(&sphere, from, to, cb);
  if (!cb.hit) return false;
  hit = cb.best;
  return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  // A zero or negative radius becomes 0.0001, so the call works almost like a test of a single
  // point.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, q);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The final true makes the callback refuse further objects after the first find, since only
  // whether the list is empty matters.
  return !Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, q, true).empty();
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  // Each half extent is raised separately, so a flat box of (1, 0, 1) is tested as (1, 0.0001, 1).
  btBoxShape box(ToBt(Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f))));
  box.setMargin(0);
  return Overlap(box, ToBt(orientation, center), layerMask, q);
}

// Does only the preparation that queries do anyway, for callers who need the physics world up to
// date without asking it anything.
void Physics::SyncTransforms() { Ready(); }

// Casts in the 3D world along the plane z = 0, so only colliders that reach that plane can be hit.
// Triggers follow the default rule, as no choice is passed on. A miss returns a default-made
// result.
RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
  RaycastHit2D out;
  RaycastHit hit;
  if (!Physics::Raycast(Vector3(origin.x, origin.y, 0), Vector3(direction.x, direction.y, 0), hit, distance,
                        layerMask))
    return out;
  out.point = Vector2(hit.point.x, hit.point.y);
  // The normal loses its z part without being normalized again: (0.6, 0, 0.8) comes back as (0.6,
  // 0).
  out.normal = Vector2(hit.normal.x, hit.normal.y);
  out.distance = hit.distance;
  out.collider = hit.collider;
  out.rigidbody = hit.rigidbody;
  out.transform = hit.transform;
  return out;
}

}  // namespace engine
