#pragma once
// Drives a physical bone's joint towards the pose of its animated twin.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class ConfigurableJoint;
}

namespace perfect_match {

class PerfectMatch_CopyMotion : public engine::Behaviour {
 public:
  bool doNotSync = false;
  bool copyLocalPosition = false;
  bool copyLocalRotation = false;
  engine::Ref<engine::Transform> mirrorJoint;
  engine::Ref<engine::ConfigurableJoint> myJoint;
  engine::Vector3 MirrorAnchorPosition;
  engine::Quaternion MirrorAnchorRotation = engine::Quaternion::identity;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace perfect_match
