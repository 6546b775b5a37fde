#pragma once
// Copies of a prefab that are reused instead of made and destroyed: Spawn takes an
// inactive copy (or builds one), Despawn deactivates it for later. Copies destroyed by
// anything else (a scene load) simply drop out of the pool.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class ObjectPool {
 public:
  ObjectPool() = default;
  // Inactive copies wait under container (or at the root without one).
  explicit ObjectPool(Prefab prefab, int prewarm = 0, Transform* container = nullptr);

  void SetPrefab(Prefab prefab) { prefab_ = std::move(prefab); }
  const Prefab& prefab() const { return prefab_; }
  // Builds copies until count of them wait inactive.
  void Prewarm(int count);

  // An active copy at the pose, under parent (the container without one); null without a prefab.
  GameObject* Spawn(const Vector3& position, const Quaternion& rotation = Quaternion::identity,
                    Transform* parent = nullptr);
  // Back to the pool; objects that are not this pool's copies are left alone (with a warning).
  void Despawn(GameObject* go);
  void DespawnAll();
  bool Owns(const GameObject* go) const;
  // Destroys every copy.
  void Clear();

  int countAll() const;
  int countActive() const;
  int countInactive() const { return countAll() - countActive(); }

 private:
  GameObject* Make();
  void Prune();

  Prefab prefab_;
  Ref<Transform> container_;
  std::vector<Ref<GameObject>> items_;
};

}  // namespace engine
