/*
 * Builds simple 3D scenery out of engine objects: each builder creates one game object, sets its
 * transform, gives it a component or a material, and returns the part a caller may go on
 * adjusting, except for the sun, which returns nothing. The builders share no state of their own,
 * so they can be called in any order. The sun also writes the ambient light, which is a global
 * render setting and not part of its object.
 */
#include "core/scenes/ShellStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace shell {

engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 lookAt, engine::Color sky, float fieldOfView) {
  auto* go = engine::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition(position);
  // LookAt turns the object from where it stands, so the position has to be set first.
  go->transform()->LookAt(lookAt);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->backgroundColor = sky;
  camera->fieldOfView = fieldOfView;
  return camera;
}

void MakeSun() {
  auto* go = engine::GameObject::Create("Directional Light");
  go->transform()->SetEulerAngles(engine::Vector3(50, -30, 0));
  auto* light = go->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  engine::RenderSettings::SetAmbientLight(engine::Color(0.58f, 0.58f, 0.66f));
}

engine::GameObject* MakeFloor(engine::Vector3 position, engine::Vector3 size, engine::Color color,
                              const std::string& pattern) {
  auto* go = engine::Primitives::Create(engine::PrimitiveType::Cube, "Floor");
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(size);
  auto material = engine::Material::Create(color, "Floor");
  material->texture = pattern;
  // The texture scale follows the floor's width and depth, so the pattern keeps its size on floors
  // of different sizes: 10 by 6 gives 5 by 3.
  material->textureScale = engine::Vector2(size.x / 2, size.z / 2);
  material->patternStrength = 0.08f;
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

engine::GameObject* MakeBlock(const std::string& name, engine::PrimitiveType type, engine::Vector3 position,
                              engine::Vector3 scale, engine::Color color, engine::Vector3 euler) {
  auto* go = engine::Primitives::Create(type, name);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetEulerAngles(euler);
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(color, name));
  return go;
}

}  // namespace shell
