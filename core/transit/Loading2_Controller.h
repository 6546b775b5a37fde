#pragma once
// A spawner of walkers for the transit backdrop. The scene places its walkers by hand, so
// nothing starts these routines; they are kept for scenes that want a stream of walkers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class Loading2_Controller : public engine::Behaviour {
 public:
  engine::Prefab minion;  // the walker template
  engine::Prefab guard;
  engine::Ref<engine::Transform> parent_Path1;
  engine::Ref<engine::Transform> parent_Path2;
  engine::Ref<engine::Transform> parent_Path3;
  engine::Ref<engine::Transform> parent_Path4;
  engine::Vector3 start_Pos_Path1;
  std::vector<engine::Vector3> list;
  engine::Vector3 start_Pos_Path2;
  std::vector<engine::Vector3> path2;
  engine::Vector3 start_Pos_Path3;
  std::vector<engine::Vector3> path3;
  engine::Vector3 start_Pos_Path4;
  std::vector<engine::Vector3> path4;
  std::vector<engine::Vector3> pos_Path_1;
  std::vector<engine::Vector3> pos_Path_2;
  std::vector<engine::Vector3> pos_Path_3;
  std::vector<engine::Vector3> pos_Path_4;

  void Start() override {}

  // A walker that walks the path once and is gone.
  engine::GameObject* Spawn(engine::Vector3 startPos, const std::vector<engine::Vector3>& path, float duration,
                            engine::Transform* parent);
  // A walker that walks the path for ever, set at posInit in its parent.
  engine::GameObject* SpawnInPos(engine::Vector3 startPos, const std::vector<engine::Vector3>& path, float duration,
                                 engine::Transform* parent, engine::Vector3 posInit);
  engine::Routine I_Spawn(engine::Vector3 startPos, std::vector<engine::Vector3> path, float duration, float interval,
                          engine::Transform* parent);
  engine::Routine I_setTime();
};
