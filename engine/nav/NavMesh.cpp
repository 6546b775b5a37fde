/*
 * Forwards each static call to the current NavSystem; without one, queries and builds return false
 * and Clear does nothing.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavSystem.h"

namespace engine {

NavMeshBuildSettings& NavMesh::settings() {
  // Gives callers a valid reference to read or write while no system exists.
  static NavMeshBuildSettings fallback;
  NavSystem* s = NavSystem::Current();
  return s ? s->settings : fallback;
}

bool NavMesh::Build() {
  NavSystem* s = NavSystem::Current();
  return s && s->Build();
}

bool NavMesh::isBuilt() {
  NavSystem* s = NavSystem::Current();
  return s && s->built();
}

void NavMesh::Clear() {
  if (NavSystem* s = NavSystem::Current()) s->Clear();
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int) {
  // Reset first, so a failed search cannot leave an earlier result in hit.
  hit = NavMeshHit{};
  NavSystem* s = NavSystem::Current();
  Vector3 on;
  if (!s || !s->Sample(sourcePosition, maxDistance, on)) return false;
  hit.position = on;
  hit.distance = Vector3::Distance(on, sourcePosition);
  hit.hit = true;
  return true;
}

}  // namespace engine
