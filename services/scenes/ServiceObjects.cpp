#include "services/scenes/ServiceObjects.h"

#include "engine/core/GameObject.h"
#include "services/AppFlyerService.h"
#include "services/FirebaseManager.h"

namespace services {

void BuildServiceObjects() {
  auto* firebase = engine::GameObject::Create("FirebaseManager");
  firebase->AddComponent<FirebaseManager>();
  firebase->AddComponent<AppFlyerService>();
}

}  // namespace services
