#pragma once
// The scenery's start border, gone once the play starts.
#include "minigames/glass_bridge/Singleton.h"

namespace Brenvik3 {

class ManageEnviGlass : public Singleton<ManageEnviGlass> {
 public:
  engine::Ref<engine::GameObject> border;
  void Start() override;
  void DeactiveBorder();
};

}  // namespace Brenvik3
