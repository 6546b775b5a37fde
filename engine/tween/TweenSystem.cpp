#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenSystem* TweenSystem::Get() {
  World* w = World::current();
  return w ? &w->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::OnTweens() {
  float scaled = Time::deltaTime();
  float real = Time::unscaledDeltaTime();
  std::vector<TweenPtr> now = tweens_;
  for (const TweenPtr& t : now) {
    if (!t->IsActive() || t->inSequence()) continue;
    t->Step(t->isUnscaled() ? real : scaled);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->inSequence(); });
}

}  // namespace engine
