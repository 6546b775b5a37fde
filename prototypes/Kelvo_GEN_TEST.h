#pragma once
// Tries a character's ragdoll from the keyboard: F lets it fall, G blends it back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Ragdoll;
class Transform;
}  // namespace engine

namespace prototypes {

class Kelvo_GEN_TEST : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> OrientTransform;  // not read
  engine::Ref<engine::Ragdoll> m_Ragdoll;
  engine::Ref<engine::Animator> m_Animator;  // not read

  void Start() override;
  void Update() override;
};

}  // namespace prototypes
