#include "app/Scenes.h"

#include "core/scenes/GameScenes.h"
#include "core/scenes/LoadingScene.h"
#include "engine/core/World.h"
#include "services/scenes/ServiceObjects.h"

namespace app {

void RegisterScenes() {
  RegisterGameScenes();
  // The loading scene also carries the services' persistent objects.
  engine::SceneRegistry::Register("Form_Loading", 0, [] {
    shell::BuildLoadingScene();
    services::BuildServiceObjects();
  });
}

const char* FirstScene() { return "Form_Loading"; }

}  // namespace app
