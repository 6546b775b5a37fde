#pragma once
// Holds a layout for the editor; loading it does nothing in play.
#include <memory>

#include "engine/core/Component.h"
#include "minigames/snow_drop/Data_VatCan.h"

namespace sut_dat {

class Load_Map : public engine::Behaviour {
 public:
  std::shared_ptr<Data_VatCan> data_vatcan;
  void load() {}
};

}  // namespace sut_dat
