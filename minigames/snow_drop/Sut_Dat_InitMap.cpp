/*
 * Builds the floor row by row from the rectangle's lower corner, then places obstacles from layout
 * records under three parents. Start copies the edges from the controller before laying anything,
 * since the loops stop by them. It ends by giving the player controller a list of the scene's
 * tiles, which must wait until they exist.
 */
#include "minigames/snow_drop/Sut_Dat_InitMap.h"

#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "minigames/snow_drop/Sut_Dat_Brick.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"

namespace sut_dat {

void Sut_Dat_InitMap::Start() {
  if (controller) {
    minX = controller->minX;
    maxX = controller->maxX;
    minZ = controller->minZ;
    maxZ = controller->maxZ;
  }
  initPos1 = engine::Vector3(minX, -0.28f, minZ);
  InitMap2();
  // The test layout is added to the level's own and does not replace it.
  if (data_vatcanTest) LoadVatCan(*data_vatcanTest);
  LoadVatCanMap();
  if (Sut_Dat_PlayerController* player = Sut_Dat_PlayerController::instance.get()) {
    player->L_Script.clear();
    engine::World::current()->ForEachObject([&](engine::GameObject* o) {
      if (auto* b = o->GetComponent<Sut_Dat_Brick>()) player->L_Script.emplace_back(b);
    });
  }
}

// Odd rows shift by 0.872, about half the 1.72 spacing, so the hexes interlock. A row ends with
// the first tile past maxX: from -5 to 5 it gets 7 tiles, the last at 5.32. Rows likewise run one
// past maxZ.
void Sut_Dat_InitMap::InitMap2() {
  for (int r = 0; r < 1000; ++r) {
    engine::Vector3 start = initPos1 + offsetVertical1 * static_cast<float>(r);
    if (r % 2 == 1) start.x += 0.872f;
    engine::GameObject* marker = engine::Instantiate(brick, Bricks.get());
    if (!marker) return;
    marker->transform()->SetPosition(start);
    marker->transform()->SetRotation(engine::Quaternion::identity);
    const engine::Vector3 markerPos = marker->transform()->position();
    for (int j = 0; j < 10000; ++j) {
      engine::GameObject* tile = engine::Instantiate(brick, Bricks.get());
      if (!tile) break;
      tile->transform()->SetPosition(markerPos + offsetHorizontal1 * static_cast<float>(j));
      tile->transform()->SetRotation(engine::Quaternion::identity);
      if (tile->transform()->position().x > maxX) break;
    }
    // The marker only fixed the row's start, where tile 0 now stands. Losing its tag keeps it out
    // of the neighbour links and the search for intact tiles.
    marker->SetActive(false);
    marker->tag = "Untagged";
    if (auto* b = marker->GetComponent<Sut_Dat_Brick>()) b->SetEnabled(false);
    marker->name = "NonObject";
    if (markerPos.z > maxZ) break;
  }
}

void Sut_Dat_InitMap::LoadVatCanMap() {
  const int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  const int n = static_cast<int>(listDataVatCan.size());
  std::shared_ptr<Data_VatCan> chosen;
  // Levels 0 to 4 use the layout at their own index, if the list reaches that far. Other levels
  // draw one of indexes 2 to 4 and need at least five entries; otherwise no layout is placed.
  if (level >= 0 && level <= 4) {
    if (n > level) chosen = listDataVatCan[static_cast<std::size_t>(level)];
  } else if (n >= 5) {
    chosen = listDataVatCan[static_cast<std::size_t>(engine::Random::RangeInclusive(2, 4))];
  }
  if (chosen) LoadVatCan(*chosen);
}

void Sut_Dat_InitMap::LoadVatCan(const Data_VatCan& dtvc) {
  struct Kind {
    const std::vector<VatCan>& list;
    const engine::Prefab& prefab;
    engine::Transform* parent;
    const char* empty;
  };
  const Kind kinds[] = {{dtvc.vat_can_s1, dtvc.vatcan_1, vc1.get(), "list1 rong"},
                        {dtvc.vat_can_s2, dtvc.vatcan_2, vc2.get(), "list2 rong"},
                        {dtvc.vat_can_s3, dtvc.vatcan_3, vc3.get(), "list3 rong"}};
  for (const Kind& k : kinds) {
    if (k.list.empty()) {
      engine::Log::Info(k.empty);
      continue;
    }
    for (const VatCan& v : k.list) {
      engine::GameObject* go = engine::Instantiate(k.prefab, k.parent);
      if (!go) continue;
      // Set as local values after parenting, because the records are relative to the parent.
      go->transform()->SetLocalPosition(v.localPos);
      go->transform()->SetLocalEulerAngles(v.localRot);
      go->transform()->SetLocalScale(v.localScale);
    }
  }
}

void Sut_Dat_InitMap::LoadTest() {
  if (data_vatcanTest) LoadVatCan(*data_vatcanTest);
}

}  // namespace sut_dat
