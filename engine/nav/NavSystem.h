#pragma once
// Navigation of one world: the Recast-built mesh, a Detour query and the crowd that moves
// the agents, stepped before the physics at every fixed step.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

class NavSystem : public System {
 public:
  NavSystem();
  ~NavSystem() override;
  static NavSystem* Current();

  void OnFixedStep(float dt) override;
  void OnSceneUnload() override;
  int order() const override { return 5; }  // agents set body velocities before the physics steps

  bool Build();
  void Clear();
  // Builds on first use; false when there is nothing to walk on.
  bool EnsureBuilt();
  bool built() const { return mesh_ != nullptr; }
  NavMeshBuildSettings settings;

  bool Sample(const Vector3& p, float maxDistance, Vector3& out, unsigned long long* ref = nullptr);

  void AddAgent(NavMeshAgent* a);
  void RemoveAgent(NavMeshAgent* a);
  bool Place(NavMeshAgent* a, const Vector3& position);  // (re)enters the crowd at the mesh point nearest to position
  bool RequestTarget(NavMeshAgent* a);
  void Stop(NavMeshAgent* a);
  float Remaining(const NavMeshAgent* a) const;
  Vector3 AgentPosition(const NavMeshAgent* a) const;
  bool OnMesh(const NavMeshAgent* a) const;
  // Builds the mesh if needed and puts the agent on it; false when it cannot stand on it.
  bool Ready(NavMeshAgent* a);

 private:
  void SyncParams(NavMeshAgent* a);
  void Follow(NavMeshAgent* a, const Vector3& p);

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> live_;  // the agents stepped this fixed step
  bool buildFailed_ = false;
  unsigned builds_ = 0;  // meshes built so far: a point sampled on an older one is found again
};

}  // namespace engine
