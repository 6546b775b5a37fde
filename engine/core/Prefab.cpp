/*
 * Builds objects from prefabs and keeps a process-wide table of prefabs by name. Resources::Load
 * hands out a copy of the stored prefab, which Instantiate then runs against the current world.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
  // Created on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static std::map<std::string, Prefab> r;
  return r;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  World* w = World::current();
  if (!w || !prefab) {
    Log::Error("Instantiate: empty prefab '" + prefab.name() + "'");
    return nullptr;
  }
  GameObject* go = nullptr;
  {
    BatchScope batch(w);
    // A throwing builder is logged and leaves go null, which is then what the caller gets.
    // Parenting happens inside the batch, so the copy already has its parent when its activation
    // callbacks run.
    CallSafely("instantiating '" + prefab.name() + "'", [&] {
      go = prefab.Build();
      if (go && parent) go->transform()->SetParent(parent, worldPositionStays);
    });
  }
  return go;
}

void Resources::Register(const std::string& name, Prefab prefab) { Registry()[name] = std::move(prefab); }

Prefab Resources::Load(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Warning("Resources: nothing named '" + name + "'");
    return {};
  }
  return it->second;
}

bool Resources::Has(const std::string& name) { return Registry().count(name) != 0; }

}  // namespace engine
