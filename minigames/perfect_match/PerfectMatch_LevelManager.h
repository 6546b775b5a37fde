#pragma once
// Builds the match for the difficulty: the board, the bots and the running speed.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace perfect_match {

class PerfectMatch_LevelManager : public engine::Behaviour {
 public:
  struct Row {
    bool largeBoard;
    int bots;
    int speed;
    int xMin, xMax, zMin, zMax;
  };
  static Row RowFor(int levelMinigame);

  engine::Prefab botPrefab;
  static engine::Ref<PerfectMatch_LevelManager> ins;
  engine::Prefab level3x3;
  engine::Prefab level4x4;
  int levelIndex = 0;
  int speed = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Runs before the game manager's start: the board brings the game manager with it.
  void Build();
};

}  // namespace perfect_match
