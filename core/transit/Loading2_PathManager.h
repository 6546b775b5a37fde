#pragma once
// Scene data of a backdrop spawner that was never wired up: it has no behaviour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class Loading2_PathManager : public engine::Behaviour {
 public:
  std::vector<engine::Prefab> minionPrefabs;
  std::vector<engine::Vector3> path1;
  int numberOfPlayer_path1 = 0;
};
