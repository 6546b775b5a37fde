#pragma once
// The crack lines drawn over the candy's shape: they follow the shape's look, so the first
// crack shows with the first crack material and both with the second.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace candy {

class CandyCracks : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lines1;
  engine::Ref<engine::GameObject> lines2;
  const engine::Material* look1 = nullptr;
  const engine::Material* look2 = nullptr;

  void LateUpdate() override;
};

}  // namespace candy
