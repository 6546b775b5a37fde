/*
 * Start records the twin bone's local pose, and each physics step turns the twin's departure from
 * it into the joint's targets. The copy flags bypass the joint and write the pose straight to the
 * transform; SetUpWinBot turns them on.
 */
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

namespace perfect_match {

void PerfectMatch_CopyMotion::Start() {
  myJoint = GetComponent<engine::ConfigurableJoint>();
  if (mirrorJoint) {
    MirrorAnchorPosition = mirrorJoint->localPosition();
    MirrorAnchorRotation = mirrorJoint->localRotation();
  }
}

void PerfectMatch_CopyMotion::FixedUpdate() {
  engine::Transform* mirror = mirrorJoint.get();
  if (!mirror) return;
  if (!doNotSync && myJoint) {
    myJoint->targetPosition = MirrorAnchorPosition - mirror->localPosition();
    // With an unrotated start, a twin turned by 30 degrees gives a target of -30 about the same
    // axis.
    myJoint->targetRotation = engine::Quaternion::Inverse(mirror->localRotation()) * MirrorAnchorRotation;
  }
  if (copyLocalPosition) transform()->SetLocalPosition(mirror->localPosition());
  if (copyLocalRotation) transform()->SetLocalRotation(mirror->localRotation());
}

}  // namespace perfect_match
