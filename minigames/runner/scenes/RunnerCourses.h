#pragma once
// The three courses, as layouts: islands along world +z centred on x = 0, joined by pads over
// the water, with their traps, checkpoints, finish and the bots' places at the start.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace runner {

struct Trap {
  enum class Kind { Bar, Saw, Pusher };
  Kind kind = Kind::Bar;
  float z = 0;
  float x = 0;       // bar: its post; saw: where it starts; pusher: the side it stands on
  float length = 4;  // bar length, saw diameter
  bool slide = false;
  float range = 2.4f;  // a sliding saw's bounds, either side of the middle
  float speed = 3;
  float force = 30;  // pushers
  float lift = 0.4f;
};

struct Island {
  float z0 = 0, z1 = 0;
};

struct CourseLayout {
  std::string name;
  std::vector<Island> islands;
  std::vector<Trap> traps;
  std::vector<float> checkpoints;
  float finishZ = 0;
  std::vector<engine::Vector3> bots;
};

const std::vector<CourseLayout>& Courses();

}  // namespace runner
