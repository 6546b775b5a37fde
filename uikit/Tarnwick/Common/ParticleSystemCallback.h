#pragma once
// Sits on a particle effect: when the effect stops it runs its action, then (unless told not
// to) sends the effect, or the object it belongs to, back to its pool. The effect reports its
// stop when its stop action is Callback.
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace Tarnwick::Common {

class ParticleSystemCallback : public engine::Behaviour {
 public:
  bool IsRoot = false;
  engine::Ref<engine::GameObject> rootObject;  // despawned in place of this object when set
  std::function<void()> actionCallback;
  bool IsDontDespawnOnDone = false;

  ParticleSystemCallback* SetCallback(std::function<void()> action);
  engine::ParticleStopAction GetStopAction() const;
  void SetRootObject();

  void OnParticleSystemStopped() override;
};

}  // namespace Tarnwick::Common
