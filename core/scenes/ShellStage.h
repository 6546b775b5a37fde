#pragma once
// The 3D set the shell's screens stand on: camera, sunlight, a floor and a few bright toys.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
}

namespace shell {

engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 lookAt, engine::Color sky, float fieldOfView = 60);
void MakeSun();
engine::GameObject* MakeFloor(engine::Vector3 position, engine::Vector3 size, engine::Color color,
                              const std::string& pattern = "");
// A primitive toy block: colourful decoration.
engine::GameObject* MakeBlock(const std::string& name, engine::PrimitiveType type, engine::Vector3 position,
                              engine::Vector3 scale, engine::Color color, engine::Vector3 euler = {});

}  // namespace shell
