#pragma once
// Lines up copies of a model at equal distances along a path of points when it is made: a
// queue of figures, a row of props.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace prototypes {

class InitManager : public engine::Behaviour {
 public:
  // Rounding allowed before a step counts as past a corner.
  static constexpr float kCornerSlack = 1e-4f;

  std::vector<engine::Vector3> points;  // the path, in order
  std::vector<engine::Vector3> directions;  // unit direction of each segment, filled by Init
  std::vector<float> distances;  // length of each segment, filled by Init
  float allDistance = 0;  // segment lengths are added to what is set here
  engine::Prefab prefab;
  int soLuong_prefab = 0;  // copies to make

  void Awake() override { Init(); }
  void Init();
};

}  // namespace prototypes
