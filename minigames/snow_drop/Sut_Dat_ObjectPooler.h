#pragma once
// Every ball, shadow, burst and doll head is made once when the scene starts and handed out
// in turn by tag; the pools never grow.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sut_dat {

class Sut_Dat_ObjectPooler : public engine::Behaviour {
 public:
  struct pool {
    std::string tag;
    engine::Prefab prefab;
    int size = 0;
  };

  static inline engine::Ref<Sut_Dat_ObjectPooler> instance;

  std::vector<pool> pools;
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The next object of the tag's queue, placed and active; nothing for an unknown tag, an
  // empty pool, or a doll head still busy.
  engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation);
};

}  // namespace sut_dat
