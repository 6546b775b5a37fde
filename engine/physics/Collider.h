#pragma once
// Colliders. A collider belongs to the nearest Rigidbody in its parents (its shapes make
// one compound body); without one it is static. A trigger reports overlaps instead of
// colliding. Sizes are in the object's local space and follow its scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsSystem;

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Shared by value; changing it afterwards needs SetMaterial again.
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& m);

  // The body this collider is part of; null when static or switched off.
  Rigidbody* attachedRigidbody() const;
  Bounds bounds() const;
  // The point of this collider nearest to position (position itself when inside).
  Vector3 ClosestPoint(const Vector3& position) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Rebuilds the shape at the next step or query.
  void ShapeChanged();
  // The shape in the collider's own frame, scaled; its offset from the object comes from
  // ShapeCenter() and ShapeRotation().
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const = 0;
  virtual Vector3 ShapeCenter() const { return Vector3::zero; }

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  friend class CharacterController;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  // Kept by the physics system.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when not part of a body's compound
  PhysicsSystem* system_ = nullptr;
  Rigidbody* body_ = nullptr;                  // its body: compound member, or attached trigger
  Rigidbody* resolved_ = nullptr;              // nearest body in the parents
  int childIndex_ = -1;
  unsigned seenVersion_ = 0;
  unsigned long long order_ = 0;               // registration order, for stable query results
  std::size_t listSlot_ = 0;                   // in the system's collider list
  std::size_t queueSlot_ = 0;                  // in the system's list of colliders to look at again
  int pairCount_ = 0;                          // touching pairs it is in
  Vector3 builtScale_{1, 1, 1};
  bool builtForDynamic_ = false;  // the shape was built for a body that is not kinematic
  int builtLayer_ = 0;
  bool registered_ = false;
  bool shapeDirty_ = true;
  // See PhysicsSystem::Listens: the component versions of the objects it was worked out for.
  mutable std::uint64_t listensOwnVersion_ = 0;
  mutable std::uint64_t listensOtherVersion_ = 0;
  mutable bool listens_ = false;
  mutable unsigned char hears_ = 0;  // the contact callbacks declared there (ContactHook bits)
};

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  const Vector3& size() const { return size_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  void SetSize(const Vector3& s) { size_ = s; ShapeChanged(); }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  // direction: 0 = X, 1 = Y, 2 = Z. height is the whole length, caps included.
  const Vector3& center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  void SetDirection(int axis) { direction_ = axis; ShapeChanged(); }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A triangle list (three indices per triangle). Static or kinematic use keeps the
// triangles; on a moving body, or with convex set, the shape is their convex hull.
class MeshCollider : public Collider {
 public:
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  bool convex() const { return convex_; }
  void SetConvex(bool on) { convex_ = on; ShapeChanged(); }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
};

}  // namespace engine
