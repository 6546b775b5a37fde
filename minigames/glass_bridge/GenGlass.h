#pragma once
// Builds the bridge when the scene starts: the start platform, a row of two panes per row of
// the level rules, then the goal; runs the choice-mode start sequence that shows every safe
// pane once, and shatters the bridge after the goal.
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "minigames/glass_bridge/BrenvikSetting.h"
#include "minigames/glass_bridge/Singleton.h"

namespace Brenvik3 {

class GenGlass : public Singleton<GenGlass> {
 public:
  engine::Prefab GlassObj;
  engine::Prefab GoalObj;
  int numOfG = 0;
  float distancePerG = 4;
  float delayPerBroke = 0.25f;
  engine::Ref<engine::Transform> groundStart;
  engine::Vector3 groundGenPos;
  engine::Vector3 nextGenVector;
  engine::Ref<engine::GameObject> beforeNextGround;
  int isTrigger = 0;
  engine::Prefab fxBorken;
  LevelData _data;
  // Rows whose landing switches the lights off (scene data).
  std::vector<int> lightRows;

  void OnCreate() override {}
  void Start() override;

  void OnPlayerGoal();
  void StartHintAllGlass();
  void GenGround();
  void SetupGround() {}
  engine::Routine ActiveHintBrige();
  engine::Routine AtiveBlowBridge();
};

}  // namespace Brenvik3
