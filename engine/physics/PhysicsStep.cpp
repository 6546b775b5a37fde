// One fixed step of a world's physics.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsSystem::OnFixedStep(float dt) {
  lastDt_ = dt;
  // The whole walk at every step: a layer change is not a transform change.
  if (structureDirty_) Rebuild();
  PushTransforms();
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Apply(*this);
  // Drag, then the velocity the step starts from, in one pass over the bodies.
  for (Rigidbody* rb : bodyList_.items()) {
    btRigidBody* b = rb->body_.get();
    if (!b) continue;
    if (rb->isKinematic_) {
      rb->preStepVelocity_ = Vector3::zero;
      continue;
    }
    if (b->isActive()) {
      if (rb->drag_ > 0) b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1 - rb->drag_ * dt));
      if (rb->angularDrag_ > 0)
        b->setAngularVelocity(b->getAngularVelocity() * std::max(0.0f, 1 - rb->angularDrag_ * dt));
    }
    rb->preStepVelocity_ = FromBt(b->getLinearVelocity() + b->getGravity() * dt);
  }
  static_cast<physics_parts::StepDispatcher&>(*dispatcher_).step = stepCount_;
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  WriteBack();
}

}  // namespace engine
