#pragma once
// Scene queries and global settings of the current world's physics.
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// UseGlobal follows Physics::queriesHitTriggers (on by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
  Transform* transform = nullptr;  // the body's transform, else the collider's
  GameObject* gameObject() const;
};

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // Per world; default (0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // The layer collision matrix (per world): ignored pairs neither collide nor trigger.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Two colliders that should never touch each other.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);

  // Nearest hit along a ray; maxDistance may be infinite.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; colliders already touching the start sphere are skipped.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the volume, in the order they were made.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity,
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Pushes moved transforms to the physics now (queries do this themselves).
  static void SyncTransforms();
};

// 2D rays are cast in the XY plane (z = 0) against the same 3D colliders.
struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Mathf::Infinity,
                              int layerMask = Physics::DefaultRaycastLayers);
};

}  // namespace engine
