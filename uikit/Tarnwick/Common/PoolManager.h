#pragma once
// The pools that effects are spawned from and go back to, by name, kept for the whole run
// (copies destroyed by anything else, a scene load, simply drop out of them).
#include <string>

#include "engine/core/ObjectPool.h"

namespace engine {
class GameObject;
}

namespace Tarnwick::Common {

class PoolManager {
 public:
  // The pool of that name, made empty (set its prefab) on first use.
  static engine::ObjectPool& Pool(const std::string& name);
  // Back to the pool that made it; an object no pool owns is switched off, as a despawned copy
  // would be.
  static void Despawn(engine::GameObject* object);
  // Forgets every pool (their copies stay where they are).
  static void Reset();
};

}  // namespace Tarnwick::Common
