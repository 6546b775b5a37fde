/*
 * Builds model hierarchies from empty groups and primitive parts, placing each in its parent's
 * local space.
 */
#include "engine/render/ModelParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* AddPartGroup(Transform* parent, std::string name, Vector3 localPosition) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // The layer is copied once, so a later change on the parent does not reach this object. Without
  // a parent the new object keeps the layer it was created with.
  if (parent) go->layer = parent->gameObject()->layer;
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

MeshRenderer* AddPart(Transform* parent, std::string name, PrimitiveType type, Vector3 localPosition,
                      Vector3 localScale, std::shared_ptr<Material> material, Vector3 localEuler) {
  GameObject* go = Primitives::Create(type, std::move(name), parent);
  if (parent) go->layer = parent->gameObject()->layer;
  Transform* t = go->transform();
  t->SetLocalPosition(localPosition);
  t->SetLocalScale(localScale);
  if (localEuler != Vector3::zero) t->SetLocalEulerAngles(localEuler);
  auto* r = go->GetComponent<MeshRenderer>();
  // Set as shared, so parts given the same material all change with it.
  r->SetSharedMaterial(std::move(material));
  return r;
}

}  // namespace engine
