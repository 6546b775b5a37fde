#pragma once
// The navigation mesh of the current world, built with Recast from the static, solid,
// enabled colliders on the layers of `settings.layerMask`: walkable where the slope and
// headroom allow, blocked where other geometry stands. Built on first use after a scene
// load, or on demand with Build() (after the level geometry changes).
#include "engine/math/Vector3.h"

namespace engine {

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

struct NavMeshBuildSettings {
  int layerMask = ~0;
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;  // degrees
  float cellSize = 0.15f;
  float cellHeight = 0.1f;
};

class NavMesh {
 public:
  static NavMeshBuildSettings& settings();
  // Builds (again) from the current colliders; false when nothing walkable was found.
  static bool Build();
  static bool isBuilt();
  static void Clear();
  // The point of the mesh nearest to sourcePosition within maxDistance.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask = ~0);
  static constexpr int AllAreas = ~0;
};

}  // namespace engine
