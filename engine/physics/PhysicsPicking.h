#pragma once
// 3D picking for the interface's event system: the object of the nearest collider on a ray.
#include "engine/math/Ray.h"

namespace engine {

class GameObject;

// The object of the nearest collider hit by the ray (triggers included), or null.
GameObject* PhysicsPickObject(const Ray& ray, float maxDistance = Mathf::Infinity);
// Hands the event system a picker that casts the main camera's ray through a window point.
void RegisterPhysicsPicking();

}  // namespace engine
