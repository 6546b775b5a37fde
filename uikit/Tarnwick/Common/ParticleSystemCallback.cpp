/*
 * Handles the end of a particle effect by running the stored action and then despawning through
 * PoolManager.
 */
#include "uikit/Tarnwick/Common/ParticleSystemCallback.h"

#include <utility>

#include "uikit/Tarnwick/Common/PoolManager.h"

namespace Tarnwick::Common {

ParticleSystemCallback* ParticleSystemCallback::SetCallback(std::function<void()> action) {
  actionCallback = std::move(action);
  return this;
}

engine::ParticleStopAction ParticleSystemCallback::GetStopAction() const {
  auto* ps = GetComponent<engine::ParticleSystem>();
  return ps ? ps->stopAction : engine::ParticleStopAction::None;
}

void ParticleSystemCallback::SetRootObject() { rootObject = gameObject(); }

void ParticleSystemCallback::OnParticleSystemStopped() {
  // The action runs before the flag and rootObject are read, so it can still change whether, and
  // which, object is despawned.
  if (actionCallback) actionCallback();
  if (IsDontDespawnOnDone) return;
  PoolManager::Despawn(rootObject ? rootObject.get() : gameObject());
}

}  // namespace Tarnwick::Common
