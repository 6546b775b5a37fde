#pragma once
// A primitive that is drawn and collides: the shape with the collider that matches it, in one
// call. Cube, sphere and capsule get their own colliders; cylinder, hexagonal prism and cone a
// convex hull of their mesh; plane and quad the flat triangles of theirs.
#include <string>

#include "engine/render/Primitives.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

GameObject* CreateSolidPrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);
// The collider matching the shape, added to go (which shows that primitive at its own scale).
Collider* AddPrimitiveCollider(GameObject* go, PrimitiveType type);

}  // namespace engine
