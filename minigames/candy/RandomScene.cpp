/*
 * Makes the candy before the controller is switched on; y 245.5 less the templates' 244 leaves its
 * pieces around a height of 1.5.
 */
#include "minigames/candy/RandomScene.h"

#include "engine/core/Random.h"

namespace candy {

void RandomScene::Start() {
  ran = engine::Random::RangeInclusive(0, 5);
  if (engine::GameObject* made = engine::Instantiate(candies[static_cast<std::size_t>(ran)])) {
    made->transform()->SetPosition(engine::Vector3(120, 245.5f, 0));
    made->transform()->SetRotation(engine::Quaternion());
  }
  if (controller) controller->SetActive(true);
}

}  // namespace candy
