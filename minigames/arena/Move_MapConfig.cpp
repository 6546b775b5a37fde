#include "minigames/arena/Move_MapConfig.h"

#include "engine/core/Random.h"

namespace arena {

namespace {

// Each child in turn is moved to a random place among its siblings; the list then takes the
// new order.
void Shuffle(engine::Transform* parent, std::vector<engine::Ref<engine::Transform>>& list) {
  list.clear();
  if (!parent) return;
  const int n = parent->childCount();
  for (int i = 0; i < n; ++i) {
    engine::Transform* child = parent->GetChild(i);
    if (child) child->SetSiblingIndex(engine::Random::RangeExclusive(0, n));
  }
  for (int i = 0; i < parent->childCount(); ++i) list.push_back(parent->GetChild(i));
}

}  // namespace

void Move_MapConfig::Awake() {
  Ins = this;
  RandomNode();
}

void Move_MapConfig::RandomNode() {
  Shuffle(Node_Start.get(), List_Start);
  Shuffle(Node_AI.get(), List_AI);
  Shuffle(Node_Player.get(), List_PlayerStart);
}

}  // namespace arena
