/*
 * Turns rays into picked game objects through Physics::Raycast, either directly or through a
 * callback given to the UI event system, which uses the main camera.
 */
#include "engine/physics/PhysicsPicking.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

GameObject* PhysicsPickObject(const Ray& ray, float maxDistance) {
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, maxDistance)) return nullptr;
  return hit.collider->gameObject();
}

void RegisterPhysicsPicking() {
  // Each PhysicsSystem constructor calls this, so the flag keeps later worlds from registering
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  ui::EventSystem::SetWorldRaycaster([](Vector2 screenPoint) -> GameObject* {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    RaycastHit hit;
    // The far plane limits reach; a layer must pass both masks.
    if (!Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit, cam->farClipPlane,
                          cam->cullingMask & Physics::DefaultRaycastLayers))
      return nullptr;
    return hit.collider->gameObject();
  });
}

}  // namespace engine
