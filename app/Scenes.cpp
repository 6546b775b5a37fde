#include "app/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {

void RegisterScenes() {
  // Until the shell's scenes are built the run starts in an empty scene.
  engine::SceneRegistry::Register("Form_Loading", 0, [] { engine::GameObject::Create("Empty"); });
}

const char* FirstScene() { return "Form_Loading"; }

}  // namespace app
