/*
 * Moves a capsule by sweeping it through the Bullet world instead of simulating it. Move tries the
 * motion as a rise, a horizontal slide and a drop, first with the step height added when there is
 * horizontal motion, and again without it when that result is no real step. Only the chosen
 * attempt reaches the transform, velocity_ and flags_. SimpleMove adds gravity and depends on the
 * flags Move leaves behind to know when the fall has ended.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Closest solid hit of the capsule moving along delta, skipping surfaces it moves away from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsSystem* sys;
  const btCollisionObject* self;
  int layer;
  btVector3 dir;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  SweepCallback(const PhysicsSystem* s, const btCollisionObject* me, int l, const btVector3& d)
      : sys(s), self(me), layer(l), dir(d) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Leaves out the capsule's own object and those that give no contact response, such as
    // triggers.
    if (o == self || !o->hasContactResponse()) return false;
    Collider* c = sys->ColliderOf(o, -1);
    return c && sys->LayersCollide(layer, c->gameObject()->layer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal must point against the motion. Returning the present fraction ignores the hit, so
    // a capsule touching a wall or floor can still move away from it or along it.
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      point = r.m_hitPointLocal;  // world space for convex sweeps
    }
    return m_closestHitFraction;
  }
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vector3&, bool) const {
  // The scale is not used: radius and height are world units. Bullet's height leaves out the round
  // ends, so height 2 with radius 0.5 gives 1, and a height below the diameter gives a sphere.
  float r = std::max(1e-3f, radius_);
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, height_ - 2 * r));
}

int CharacterController::Move(const Vector3& motion) {
  Transform* t = transform();
  PhysicsSystem* sys = system_;
  // A switched-off controller does not move (a finished runner stays where it stopped).
  if (!isActiveAndEnabled()) return flags_ = CollisionFlags::None;
  if (!sys) {
    t->SetPosition(t->position() + motion);
    return flags_ = CollisionFlags::None;
  }
  // The old flags stay, so isGrounded keeps its answer. With minMoveDistance 0 even a zero motion
  // goes on and probes the ground.
  if (motion.magnitude() < minMoveDistance) return flags_;
  sys->Sync();
  auto* shape = dynamic_cast<btConvexShape*>(shape_.get());
  if (!shape || !object_) {
    t->SetPosition(t->position() + motion);
    return flags_ = CollisionFlags::None;
  }
  const float skin = std::max(0.001f, skinWidth);
  // Slopes are compared by the height of their normal: 45 degrees gives 0.707, and a normal at
  // least that high is walkable.
  const float walkableY = std::cos(slopeLimit * Mathf::Deg2Rad);
  int layer = gameObject()->layer;

  // Moves pos along delta up to the first hit (less the skin); returns whether it hit.
  Vector3 lastPoint;
  auto sweep = [&](Vector3& pos, const Vector3& delta, Vector3& hitNormal) {
    float len = delta.magnitude();
    if (len < 1e-6f) return false;
    btVector3 from = ToBt(pos), to = ToBt(pos + delta);
    SweepCallback cb(sys, object_.get(), layer, ToBt(delta / len));
    sys->dynamicsWorld()->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) {
      pos += delta;
      return false;
    }
    // Stops one skin short of the hit: a hit at 0.5 of a length of 1 with skin 0.01 travels 0.49.
    // Already closer than the skin it travels 0, never backwards.
    float travel = std::max(0.0f, cb.m_closestHitFraction * len - skin);
    pos += delta * (travel / len);
    hitNormal = FromBt(cb.normal.normalized());
    lastPoint = FromBt(cb.point);
    return true;
  };

  // Slides along walls; walkable slopes turn the motion along them.
  auto slide = [&](Vector3& pos, Vector3 delta, int& flags) {
    Vector3 original = delta;
    // Each round spends part of the motion and turns the rest along the surface hit; four rounds
    // bound the work in tight corners.
    for (int i = 0; i < 4 && delta.sqrMagnitude() > 1e-10f; ++i) {
      Vector3 before = pos, n;
      if (!sweep(pos, delta, n)) return;
      Vector3 moved = pos - before;
      Vector3 left = delta - Vector3::Project(moved, delta);
      if (n.y >= walkableY) {
        flags |= CollisionFlags::Below;
      } else {
        flags |= n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides;
        // Steep surfaces act as upright walls. With the slope left in the normal, sliding along it
        // would carry the capsule up.
        n.y = 0;
        n = n.normalized();
        // A flat ceiling has no horizontal part to slide along.
        if (n == Vector3::zero) return;
      }
      left = Vector3::ProjectOnPlane(left, n);
      // In a corner the second wall can turn the rest back against the wanted direction; ending
      // here prevents jitter.
      if (Vector3::Dot(left, original) <= 0) return;
      delta = left;
    }
  };

  const Vector3 start = t->position() + center_;
  const float feet = start.y - std::max(height_ * 0.5f, radius_);
  const Vector3 horizontal(motion.x, 0, motion.z);
  // A resting capsule hovers one skin above the floor, so the probe reaches two to find it.
  const float probe = 2 * skin;

  auto attempt = [&](bool step, Vector3& pos, int& flags, Vector3& groundNormal, bool& grounded) {
    pos = start;
    flags = CollisionFlags::None;
    grounded = false;
    float rise = std::max(0.0f, motion.y) + (step ? stepOffset : 0.0f);
    float risen = 0;
    if (rise > 0) {
      Vector3 before = pos, n;
      // Hitting a ceiling during the extra rise for a step is not reported, since the caller asked
      // for no upward motion.
      if (sweep(pos, Vector3(0, rise, 0), n) && motion.y > 0) flags |= CollisionFlags::Above;
      risen = pos.y - before.y;
    }
    slide(pos, horizontal, flags);
    // Takes back only the height gained for the step. Rising 0.3 without upward motion and falling
    // by 0.1 gives a drop of 0.4, plus the probe.
    float stepped = std::max(0.0f, risen - std::max(0.0f, motion.y));
    float down = stepped + std::max(0.0f, -motion.y);
    Vector3 n;
    Vector3 probeFrom = pos;
    if (sweep(pos, Vector3(0, -(down + probe), 0), n)) {
      if (n.y > 0 && n.y < walkableY) {
        // Landing on an edge looks steep: read the surface just past the edge instead.
        Vector3 away = Vector3(n.x, 0, n.z).normalized();
        RaycastHit under;
        // The ray starts 0.05 above the contact and 0.02 past it. What it finds replaces the steep
        // normal only if it is walkable and no higher above the feet than a step plus the skin.
        if (Physics::Raycast(lastPoint - away * 0.02f + Vector3::up * 0.05f, Vector3::down, under, 0.1f,
                             Physics::AllLayers, QueryTriggerInteraction::Ignore) &&
            under.normal.y >= walkableY && under.point.y <= feet + stepOffset + skin)
          n = under.normal;
      }
      if (n.y > 0) {
        groundNormal = n;
        grounded = true;
        flags |= CollisionFlags::Below;
      }
    } else {
      pos = probeFrom - Vector3(0, down, 0);  // nothing under: do not sink by the probe
    }
  };

  Vector3 pos, groundNormal;
  int flags = 0;
  bool grounded = false;
  bool step = stepOffset > 0 && horizontal.sqrMagnitude() > 1e-10f;
  attempt(step, pos, flags, groundNormal, grounded);
  // A step that lands on a slope too steep to walk is no step: move without it.
  if (step && grounded && groundNormal.y < walkableY && pos.y > start.y + 1e-4f)
    attempt(false, pos, flags, groundNormal, grounded);
  if (step && !grounded) {
    // In the air: stepping up would carry the capsule over ledges it should bump into.
    Vector3 p2, n2;
    int f2 = 0;
    bool g2 = false;
    // The attempt without the step replaces the first only when it finds no ground either.
    attempt(false, p2, f2, n2, g2);
    if (!g2) {
      pos = p2;
      flags = f2;
    }
  }

  t->SetPosition(pos - center_);
  sys->PlaceCollider(this);
  float dt = Time::deltaTime();
  // Measured from the real displacement, so a blocked move reads slower than asked. A frame
  // without time gives zero.
  velocity_ = dt > 0 ? (pos - start) / dt : Vector3::zero;
  flags_ = flags;
  return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime();
  // The fall restarts from zero on the ground, yet gravity is added before each move, so a
  // grounded capsule keeps pressing down and finds its floor again.
  if (isGrounded()) fallSpeed_ = 0;
  fallSpeed_ += Physics::gravity().y * dt;
  Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

}  // namespace engine
