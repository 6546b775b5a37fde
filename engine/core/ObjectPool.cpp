/*
 * Keeps copies of one prefab and tells waiting ones from used ones by their own active flag, so
 * there is no separate free list. Spawn and Prewarm first prune dead entries, then reuse or build
 * copies through Make, while Despawn switches a copy off and moves it back under the container.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ObjectPool::ObjectPool(Prefab prefab, int prewarm, Transform* container)
    : prefab_(std::move(prefab)), container_(container) {
  Prewarm(prewarm);
}

void ObjectPool::Prune() {
  // A copy whose destruction was requested can still be alive until the frame ends, so it is
  // dropped here too; otherwise Spawn could hand it out.
  std::erase_if(items_, [](const Ref<GameObject>& r) { return !r || r->IsDestroyRequested(); });
}

GameObject* ObjectPool::Make() {
  GameObject* go = Instantiate(prefab_, container_.get());
  if (go) items_.emplace_back(go);
  return go;
}

void ObjectPool::Prewarm(int count) {
  if (!prefab_) return;
  Prune();
  // Copies in use don't count: with 3 active and 1 inactive, Prewarm(4) builds 3 more. A failed
  // Make has to end the loop, as the count would never rise.
  while (countInactive() < count) {
    GameObject* go = Make();
    if (!go) return;
    go->SetActive(false);
  }
}

GameObject* ObjectPool::Spawn(const Vector3& position, const Quaternion& rotation, Transform* parent) {
  if (!prefab_) {
    Log::Error("ObjectPool: no prefab to spawn");
    return nullptr;
  }
  Prune();
  GameObject* go = nullptr;
  for (auto& r : items_)
    if (!r->activeSelf()) {
      go = r.get();
      break;
    }
  bool fresh = go == nullptr;
  if (fresh && !(go = Make())) return nullptr;
  Transform* t = go->transform();
  Transform* where = parent ? parent : container_.get();
  // A reused copy is still inactive here, so parent and pose are in place before SetActive(true)
  // wakes it. The pose comes second because it is a world pose and reparenting with false keeps
  // only the local one.
  if (t->parent() != where) t->SetParent(where, false);
  t->SetPositionAndRotation(position, rotation);
  if (!fresh || !go->activeSelf()) go->SetActive(true);
  return go;
}

void ObjectPool::Despawn(GameObject* go) {
  if (!go) return;
  if (!Owns(go)) {
    Log::Warning("ObjectPool: '" + go->name + "' is not one of this pool's copies");
    return;
  }
  go->SetActive(false);
  if (go->transform()->parent() != container_.get()) go->transform()->SetParent(container_.get(), false);
}

void ObjectPool::DespawnAll() {
  Prune();
  for (auto& r : items_)
    if (r->activeSelf()) Despawn(r.get());
}

bool ObjectPool::Owns(const GameObject* go) const {
  return std::any_of(items_.begin(), items_.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
}

void ObjectPool::Clear() {
  for (auto& r : items_)
    if (r) Destroy(r.get());
  items_.clear();
}

int ObjectPool::countAll() const {
  int n = 0;
  for (auto& r : items_) n += r && !r->IsDestroyRequested();
  return n;
}

int ObjectPool::countActive() const {
  int n = 0;
  for (auto& r : items_) n += r && !r->IsDestroyRequested() && r->activeSelf();
  return n;
}

}  // namespace engine
