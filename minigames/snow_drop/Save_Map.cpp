/*
 * Walks each root's active hierarchy depth first and copies the local transforms it finds into a
 * new Data_VatCan beside the three templates. The tv lists are emptied and refilled on each Save.
 */
#include "minigames/snow_drop/Save_Map.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sut_dat {

namespace {

void Collect(engine::Transform* t, std::vector<engine::Transform*>& out) {
  if (!t || !t->gameObject()->activeInHierarchy()) return;
  out.push_back(t);
  for (engine::Transform* c : t->children()) Collect(c, out);
}

}  // namespace

std::shared_ptr<Data_VatCan> Save_Map::Save() {
  auto data = std::make_shared<Data_VatCan>();
  data->vatcan_1 = vc1;
  data->vatcan_2 = vc2;
  data->vatcan_3 = vc3;
  struct Kind {
    engine::Transform* root;
    std::vector<engine::Transform*>& found;
    std::vector<VatCan>& list;
  };
  Kind kinds[] = {{vat_can_1.get(), tv1, data->vat_can_s1},
                  {vat_can_2.get(), tv2, data->vat_can_s2},
                  {vat_can_3.get(), tv3, data->vat_can_s3}};
  for (Kind& k : kinds) {
    k.found.clear();
    Collect(k.root, k.found);
    // Collect puts the root itself first, so a size of 1 means no active child and that kind's
    // list stays empty.
    if (k.found.size() < 2) continue;
    for (engine::Transform* t : k.found)
      k.list.push_back(VatCan{t->localPosition(), t->localEulerAngles(), t->localScale()});
  }
  return data;
}

}  // namespace sut_dat
