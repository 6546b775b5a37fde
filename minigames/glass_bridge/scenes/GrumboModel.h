#pragma once
// The walking plush monster as scene data any scene may place: a tall furry figure with round
// ears, a walking path it loops along until a hunt starts, and its eating sound.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Brenvik3 {

class Dudur_Grumbo_manager;

struct GrumboLook {
  engine::Color fur{0.56f, 0.36f, 0.86f, 1};
  engine::Color belly{0.97f, 0.80f, 0.90f, 1};
  float height = 3.4f;  // scale of the figure (a person is 1)
};

// A monster under parent at `position`; with two or more path points it walks them for ever
// (world points, facing its way) until it is told to hunt.
Dudur_Grumbo_manager* BuildGrumbo(engine::Transform* parent, engine::Vector3 position,
                                  const std::vector<engine::Vector3>& path = {}, const GrumboLook& look = {});

}  // namespace Brenvik3
