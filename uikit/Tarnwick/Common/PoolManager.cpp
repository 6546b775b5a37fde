/*
 * Keeps named pools in one shared map and finds an object's owner by asking the pools in turn, so
 * callers can return an object without its pool's name.
 */
#include "uikit/Tarnwick/Common/PoolManager.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"

namespace Tarnwick::Common {

namespace {

std::map<std::string, std::unique_ptr<engine::ObjectPool>>& Pools() {
  static std::map<std::string, std::unique_ptr<engine::ObjectPool>> pools;
  return pools;
}

}  // namespace

engine::ObjectPool& PoolManager::Pool(const std::string& name) {
  auto& slot = Pools()[name];
  if (!slot) slot = std::make_unique<engine::ObjectPool>();
  return *slot;
}

void PoolManager::Despawn(engine::GameObject* object) {
  if (!object) return;
  for (auto& [name, pool] : Pools()) {
    if (pool->Owns(object)) {
      pool->Despawn(object);
      return;
    }
  }
  object->SetActive(false);
}

// Destroys the pools, so references obtained earlier from Pool must not be used afterwards.
void PoolManager::Reset() { Pools().clear(); }

}  // namespace Tarnwick::Common
