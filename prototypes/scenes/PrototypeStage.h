#pragma once
// What the prototype scenes are made of: the kit's materials and plain parts.
#include <memory>

#include "core/scenes/SceneParts.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitives.h"

namespace engine {
class Material;
class Transform;
class GameObject;
}  // namespace engine

namespace prototypes {

using shell::Mat;
// A lit part under parent (or at the top of the scene).
engine::GameObject* Part(engine::Transform* parent, const char* name, engine::PrimitiveType type, engine::Vector3 pos,
                         engine::Vector3 scale, const std::shared_ptr<engine::Material>& m, engine::Vector3 euler = {});
// The screen-space canvas with the drag stick in its lower left corner and a hint above it.
void AddStickCanvas(const char* hint);

}  // namespace prototypes
