/*
 * Builds queues of inactive objects at start and lends them out by tag. A lent object goes
 * straight to the back of its queue and there is no return call: with three objects the fourth
 * request gets the first one again, even if it is still in use, so callers must reset what they
 * receive.
 */
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "minigames/snow_drop/sut_dat_tamsa.h"

namespace sut_dat {

void Sut_Dat_ObjectPooler::Awake() { instance = this; }

void Sut_Dat_ObjectPooler::OnDestroy() {
  // A newer pooler may already have taken the slot, and its reference must survive the end of this
  // one.
  if (instance.get() == this) instance.reset();
}

void Sut_Dat_ObjectPooler::Start() {
  poolDictionary.clear();
  for (const pool& p : pools) {
    std::deque<engine::Ref<engine::GameObject>> queue;
    for (int i = 0; i < p.size; ++i) {
      engine::GameObject* go = engine::Instantiate(p.prefab);
      if (!go) continue;
      go->SetActive(false);
      queue.emplace_back(go);
    }
    poolDictionary[p.tag] = std::move(queue);
  }
}

engine::GameObject* Sut_Dat_ObjectPooler::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                                        engine::Quaternion rotation) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    engine::Log::Info("error");
    return nullptr;
  }
  auto& queue = it->second;
  // An empty pool has nothing to hand out; objects destroyed by hand are dropped.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) return nullptr;
  engine::Ref<engine::GameObject> go = queue.front();
  queue.pop_front();
  queue.push_back(go);
  if (tag == "Tamsa") {
    auto* head = go->GetComponent<sut_dat_tamsa>();
    // The busy head is already at the back, so the next request tries the one behind it.
    if (head && head->isOnProcess) return nullptr;
  }
  go->SetActive(true);
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  return go.get();
}

}  // namespace sut_dat
