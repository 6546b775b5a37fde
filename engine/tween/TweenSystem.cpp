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
  // By index over the tweens there at the start: tweens made in a callback are appended
  // (and begin next frame), and none leaves the list before the sweep below.
  for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t->IsActive() || t->inSequence()) continue;
    t->Step(t->isUnscaled() ? real : scaled);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->inSequence(); });
}

}  // namespace engine
