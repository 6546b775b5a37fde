#pragma once
// Collects the world positions of a row of marker objects into a list of path points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class Path_All : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> obj_pathPoints;
  std::vector<engine::Vector3> posPoints;
  std::vector<engine::Prefab> minionPrefabs;  // kept for the scene data; nothing spawns them
  int number_Minions = 0;

  void Awake() override;

  void TurnObjPathPointsToPosPoints();
  void InitMinionOnThePath(int number_minions);
};
