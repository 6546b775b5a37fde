#pragma once
// Models built from primitives (characters, hair, props): every part and group goes under its
// parent and takes the parent's layer, so a camera or ray that filters by layer sees the whole
// model or none of it.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"

namespace engine {

class GameObject;
class Material;
class MeshRenderer;
class Transform;

// An empty object at `localPosition` under parent, to hold parts.
GameObject* AddPartGroup(Transform* parent, std::string name, Vector3 localPosition = {});
// One primitive part placed, scaled and turned (Euler degrees) under parent, drawn with material.
MeshRenderer* AddPart(Transform* parent, std::string name, PrimitiveType type, Vector3 localPosition,
                      Vector3 localScale, std::shared_ptr<Material> material, Vector3 localEuler = {});

}  // namespace engine
