/*
 * Gives a drawn primitive a collider of the same shape. Box, sphere and capsule have collider
 * classes of their own; other shapes feed the primitive's mesh to a MeshCollider.
 */
#include "engine/physics/SolidPrimitive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Collider* AddPrimitiveCollider(GameObject* go, PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return go->AddComponent<BoxCollider>();
    case PrimitiveType::Sphere: return go->AddComponent<SphereCollider>();
    case PrimitiveType::Capsule: return go->AddComponent<CapsuleCollider>();
    // These shapes leave the switch for the mesh code below. There is no default case, so a
    // compiler that checks enum switches can point out a new type.
    case PrimitiveType::Cylinder:
    case PrimitiveType::HexPrism:
    case PrimitiveType::Cone:
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: break;
  }
  auto mesh = Primitives::Get(type);
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetMesh(mesh->vertices(), mesh->triangles());
  // Solids collide as closed shapes, on still and moving bodies alike.
  collider->SetConvex(type != PrimitiveType::Plane && type != PrimitiveType::Quad);
  return collider;
}

GameObject* CreateSolidPrimitive(PrimitiveType type, std::string name, Transform* parent) {
  GameObject* go = Primitives::Create(type, std::move(name), parent);
  AddPrimitiveCollider(go, type);
  return go;
}

}  // namespace engine
