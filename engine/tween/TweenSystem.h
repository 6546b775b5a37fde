#pragma once
// Steps the world's tweens once a frame in the tween phase, in the order they were made,
// each on game time or real time as it asks. Tweens made while the system steps begin in
// the next frame; killed tweens are dropped.
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public System {
 public:
  void OnTweens() override;
  void OnSceneUnload() override {}

  void Add(const TweenPtr& t) { tweens_.push_back(t); }
  const std::vector<TweenPtr>& tweens() const { return tweens_; }

  // The current world's (made on first use), or null without a world.
  static TweenSystem* Get();

 private:
  std::vector<TweenPtr> tweens_;
};

}  // namespace engine
