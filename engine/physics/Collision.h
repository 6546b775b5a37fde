#pragma once
// What a collision callback receives: the other side and the contact points, seen from
// the receiving object (normals point from the other collider towards this one).
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;  // negative when the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity;  // the other's velocity less this one's
  Vector3 impulse;           // total impulse of this step's contacts, along the normals

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace engine
