#pragma once
// Pieces shared by the files of PhysicsSystem: Bullet object tags and small helpers.
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_parts {

// Bullet object tags (user index).
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
// Solid contacts count while the shapes are this close.
constexpr float kContactOffset = 0.01f;

enum class Kind { Static, Kinematic, Dynamic };

// The dispatcher knows the step it runs in: a still collider records (user index 2) the step
// count when it was last made or moved.
// It also counts changes of joints (made, dropped, broken): a pair of joined bodies is marked
// as never colliding until the count moves on.
struct StepDispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  long long step = 0;
  std::uint32_t jointEpoch = 0;
};

// A component's transform without the out-of-line call: the physics asks for it per object,
// per step and per query.
inline Transform* TransformOf(const Component* c) { return c->gameObject()->transform(); }

inline Vector3 AbsScale(const Vector3& s) { return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }

inline bool SameScale(const Vector3& a, const Vector3& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

inline int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

// The pose of a body's Bullet frame: the object's pose moved to the centre of mass.
inline btTransform BodyFrame(const Rigidbody* rb, const Vector3& comOffset) {
  Transform* t = TransformOf(rb);
  Quaternion r = t->rotation();
  return ToBt(r, t->position() + r * comOffset);
}

}  // namespace engine::physics_parts
