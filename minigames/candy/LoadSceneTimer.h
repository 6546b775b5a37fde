#pragma once
// Swaps the lobby for one candy set-up once it has stood for a while.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace candy {

class LoadSceneTimer : public engine::Behaviour {
 public:
  float delayTimer = 30;
  std::string sceneName;
  float timeElapsed = 0;
  engine::Ref<engine::GameObject> lobby;
  std::array<engine::Ref<engine::GameObject>, 6> candies{};

  void Start() override;
  void Update() override;

 private:
  bool done_ = false;
};

// Hides the lobby and shows set-up `index` of six.
void ShowSetUp(engine::GameObject* lobby, const std::array<engine::Ref<engine::GameObject>, 6>& candies, int index);

}  // namespace candy
