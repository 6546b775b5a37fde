/*
 * Spawns bots at random points of the controller's rectangle, then keeps a list through which the
 * game controller switches them all to walking or dancing.
 */
#include "minigames/snow_drop/Sut_Dat_BotManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "minigames/snow_drop/Sut_Dat_BotBehaviour.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"

namespace sut_dat {

void Sut_Dat_BotManager::Awake() {
  controller = GetComponent<Sut_Dat_GameController>();
  instance = this;
  // Must precede the scan, so that bots made here join the ones already in the scene.
  InitBot();
  bots.clear();
  engine::World::current()->ForEachObject([&](engine::GameObject* o) {
    if (auto* b = o->GetComponent<Sut_Dat_BotBehaviour>()) bots.emplace_back(b);
  });
}

void Sut_Dat_BotManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Sut_Dat_BotManager::InitBot() {
  Sut_Dat_GameController* c = controller.get();
  while (soLuong_Bot > 0) {
    const float x = c ? engine::Random::Range(c->minX, c->maxX) : 0.0f;
    const float z = c ? engine::Random::Range(c->minZ, c->maxZ) : 0.0f;
    if (engine::GameObject* bot = engine::Instantiate(botPrefab)) {
      bot->transform()->SetPosition(engine::Vector3(x, 0, z));
      bot->transform()->SetRotation(engine::Quaternion::identity);
    }
    // Counts down even when a spawn fails, so the loop ends; a second call makes none.
    soLuong_Bot -= 1;
  }
}

void Sut_Dat_BotManager::BotMove() {
  for (auto& b : bots)
    if (b) b->isMove = true;
}

void Sut_Dat_BotManager::Bot_Dance() {
  for (auto& b : bots) {
    if (!b) continue;
    // Set before the dance, because FixedUpdate would otherwise play "Run" over it.
    b->isWin = true;
    b->Dance();
  }
}

}  // namespace sut_dat
