#pragma once
// Authoring tool: turns obstacles placed by hand under three roots into a layout record.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "minigames/snow_drop/Data_VatCan.h"

namespace sut_dat {

class Save_Map : public engine::Behaviour {
 public:
  engine::Prefab vc1, vc2, vc3;
  engine::Ref<engine::Transform> vat_can_1, vat_can_2, vat_can_3;
  std::vector<engine::Transform*> tv1, tv2, tv3;  // the last collection, read at once

  std::shared_ptr<Data_VatCan> Save();
};

}  // namespace sut_dat
