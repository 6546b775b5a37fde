#pragma once
// The goal at the bridge's end: its first child is the landing point of jumps, it holds a
// trigger tagged "goal" and the winner camera's post.
#include "minigames/glass_bridge/Singleton.h"

namespace Brenvik3 {

class GoalGlassObj : public Singleton<GoalGlassObj> {
 public:
  engine::Ref<engine::Transform> wonCamPost;
  engine::Ref<engine::GameObject> botDecor;
  void Start() override;
};

}  // namespace Brenvik3
