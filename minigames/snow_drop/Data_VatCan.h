#pragma once
// An obstacle layout: the three kinds' templates and where each copy stands, relative to
// its kind's parent.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace sut_dat {

struct VatCan {
  engine::Vector3 localPos;
  engine::Vector3 localRot;  // Euler angles, degrees
  engine::Vector3 localScale{1, 1, 1};
};

struct Data_VatCan {
  engine::Prefab vatcan_1, vatcan_2, vatcan_3;
  std::vector<VatCan> vat_can_s1, vat_can_s2, vat_can_s3;
};

}  // namespace sut_dat
