#pragma once
// Puts a copy of the plush monster on each of the first 23 marker children of `root`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Transform;
}

namespace prototypes {

class Tmp : public engine::Behaviour {
 public:
  static constexpr int kMarkers = 23;

  engine::Ref<engine::Transform> root;
  engine::Prefab grumbo;

  // Run from the scene's builder. The copies join `root` after its markers, so the markers keep
  // their indices.
  void change();
};

}  // namespace prototypes
