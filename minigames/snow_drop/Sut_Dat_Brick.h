#pragma once
// One hex tile of the floor: finds its intact neighbours once, breaks for good when a
// snowball touches it, and takes part in the flood fill that measures intact areas.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace sut_dat {

class Sut_Dat_Brick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> graphicBrick;
  bool isCheck = false;
  std::vector<engine::Collider*> _colliders;  // only read while the tile starts
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<Sut_Dat_Brick>> scripts;
  bool isCheck1 = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Retags the tile "Fire", hides its model and lets bodies drop through.
  void Break();
  bool isBroken() const;
  // Depth first over intact, unmarked neighbours; marks what it reaches.
  void detectConnect(const std::function<void()>& dosomething, std::vector<engine::Ref<engine::GameObject>>& objs);
  // The height of the tile's top face.
  float topY() const;
};

}  // namespace sut_dat
