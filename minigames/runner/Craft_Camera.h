#pragma once
// The runner camera: holds its start pose through the run and glides to the play pose after
// the finish. Its poses are local, under a rig that follows the player.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace runner {

class Craft_Camera : public engine::Behaviour {
 public:
  static inline engine::Ref<Craft_Camera> Instance;

  float speed = 4;
  engine::Vector3 posCur, rotCur;
  engine::Vector3 posPlay{0, -6.4f, 5};
  engine::Vector3 rotPlay{24, 0, 0};
  engine::Vector3 posStart{0, 0, 0};
  engine::Vector3 rotStart{24, 0, 0};
  engine::Ref<engine::Transform> trans;
  bool isComplete = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Set_Start();
  void Set_Play();
};

}  // namespace runner
