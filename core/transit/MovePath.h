#pragma once
// A walker of the transit backdrop: walks from its place along its own path into one of the
// shared loops, then round that loop for ever.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/ValueTween.h"

// The loops the walkers join.
enum class e_path { path1 = 0, path2 = 1, path3 = 2, path4 = 3, pathBox = 4 };

class MovePath : public engine::Behaviour {
 public:
  e_path id = e_path::path1;
  std::vector<engine::Vector3> path;  // in the parent's space: from the walker's place to its loop
  float spdMove = 1.5f;               // units per second
  engine::Vector3 start_pos1;
  std::vector<engine::Vector3> fullPath1;
  engine::Vector3 start_pos2;
  std::vector<engine::Vector3> fullPath2;
  engine::Vector3 start_pos3;
  std::vector<engine::Vector3> fullPath3;
  engine::Vector3 start_pos4;
  std::vector<engine::Vector3> fullPath4;
  engine::Vector3 start_pos_box;
  std::vector<engine::Vector3> fullPathBox;
  float lookat = 0.035f;  // look-ahead, a fraction of the path

  static constexpr float kRollBox = -10;

  void Awake() override;
  // After the frame's tweens, which turn the walker along its path, so the pose shows.
  void LateUpdate() override;

  float DistancePath() const;
  static float DistanceFullPath(engine::Vector3 startPos, const std::vector<engine::Vector3>& fullPath);

  // The tween that moves the walker now (its first path, then its loop).
  const std::shared_ptr<engine::PathTween>& currentTween() const { return tween_; }

 private:
  void JoinLoop();
  std::shared_ptr<engine::PathTween> tween_;
};
