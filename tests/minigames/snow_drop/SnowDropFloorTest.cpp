// The floor builder, the flood fill of the revive, the layouts and the pools, each on a small
// world of its own without the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/snow_drop/Data_VatCan.h"
#include "minigames/snow_drop/Save_Map.h"
#include "minigames/snow_drop/Sut_Dat_Brick.h"
#include "minigames/snow_drop/Sut_Dat_GameController.h"
#include "minigames/snow_drop/Sut_Dat_InitMap.h"
#include "minigames/snow_drop/Sut_Dat_MyPlayer.h"
#include "minigames/snow_drop/Sut_Dat_ObjectPooler.h"
#include "minigames/snow_drop/Sut_Dat_PlayerController.h"
#include "support/TestWorld.h"

using namespace sut_dat;
using engine::GameObject;
using engine::Vector3;

namespace {

// Builds a tile afresh for each copy. The radius of 0.86 is half of the 1.72 between tiles in a
// row, so neighbouring spheres just about meet, which the search for neighbours depends on.
engine::Prefab TilePrefab() {
  return engine::Prefab("Brick", [] {
    GameObject* tile = GameObject::Create("Brick");
    tile->tag = "Wall";
    auto* c = tile->AddComponent<engine::SphereCollider>();
    c->SetRadius(0.86f);
    auto* brick = tile->AddComponent<Sut_Dat_Brick>();
    brick->graphicBrick = GameObject::Create("Graphic", tile->transform());
    return tile;
  });
}

// A controller with its rectangle, a floor builder and a player, on a world without a root.
struct Floor {
  test::TestWorld t;
  Sut_Dat_GameController* c = nullptr;
  Sut_Dat_InitMap* map = nullptr;
  Sut_Dat_PlayerController* player = nullptr;

  // With build off only the player and the controller exist and map stays null, so Tiles, Markers
  // and At must not be called then.
  Floor(float minX, float maxX, float minZ, float maxZ, std::vector<std::shared_ptr<Data_VatCan>> layouts = {},
        bool build = true) {
    // Seeded before anything is made, so that random choices repeat from run to run.
    engine::Random::Seed(3);
    GameObject* pgo = GameObject::Create("Player");
    auto* me = pgo->AddComponent<Sut_Dat_MyPlayer>();
    player = pgo->AddComponent<Sut_Dat_PlayerController>();
    player->myPlayer = me;
    me->rigid = pgo->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity does not move the player and a change of position comes from a
    // placement.
    me->rigid->SetIsKinematic(true);
    GameObject* cgo = GameObject::Create("Controller");
    c = cgo->AddComponent<Sut_Dat_GameController>();
    c->minX = minX;
    c->maxX = maxX;
    c->minZ = minZ;
    c->maxZ = maxZ;
    c->timeMove = 2;
    c->myPlayer = me;
    c->Player = player;
    if (!build) return;
    GameObject* mgo = GameObject::Create("Map");
    map = mgo->AddComponent<Sut_Dat_InitMap>();
    map->controller = c;
    map->brick = TilePrefab();
    map->Bricks = GameObject::Create("Bricks")->transform();
    map->vc1 = GameObject::Create("VC1")->transform();
    map->vc2 = GameObject::Create("VC2")->transform();
    map->vc3 = GameObject::Create("VC3")->transform();
    map->listDataVatCan = std::move(layouts);
    // The floor is laid during these frames, so the limits, the prefab and the parents all have to
    // be set before them.
    t.Frames(2);
  }
  std::vector<GameObject*> Tiles() const {
    std::vector<GameObject*> out;
    for (engine::Transform* ch : map->Bricks->children())
      if (ch->gameObject()->name != "NonObject") out.push_back(ch->gameObject());
    return out;
  }
  std::vector<GameObject*> Markers() const {
    std::vector<GameObject*> out;
    for (engine::Transform* ch : map->Bricks->children())
      if (ch->gameObject()->name == "NonObject") out.push_back(ch->gameObject());
    return out;
  }
  // The tile of row r, place j (markers left out).
  GameObject* At(int r, int j) const {
    // Rows are 1.5 apart, tiles 1.72 apart, and odd rows are shifted by 0.872. Row 1, place 2 of a
    // floor starting at 0 is thus looked for at x = 0.872 + 3.44 = 4.312 and z = 1.5. If no tile
    // is there the result is null.
    const float z = map->minZ + 1.5f * static_cast<float>(r);
    const float x = map->minX + (r % 2 ? 0.872f : 0) + 1.72f * static_cast<float>(j);
    for (GameObject* g : Tiles())
      if (Vector3::Distance(g->transform()->position(), Vector3(x, -0.28f, z)) < 1e-3f) return g;
    return nullptr;
  }
};

std::shared_ptr<Data_VatCan> Layout(int n1, int n2, int n3) {
  auto d = std::make_shared<Data_VatCan>();
  auto kind = [](const char* name) {
    return engine::Prefab(name, [name] {
      GameObject* g = GameObject::Create(name);
      // A scale that no record uses, so a copy that kept the template's scale would be noticed.
      g->transform()->SetLocalScale(Vector3(7, 7, 7));
      return g;
    });
  };
  d->vatcan_1 = kind("Kind1");
  d->vatcan_2 = kind("Kind2");
  d->vatcan_3 = kind("Kind3");
  // Record i stands at (i, 0, 1), is turned by 30 * i degrees and has the scale (1, 2, 1), so each
  // record can be told from its neighbours.
  auto fill = [](int n) {
    std::vector<VatCan> v;
    for (int i = 0; i < n; ++i)
      v.push_back(VatCan{Vector3(static_cast<float>(i), 0, 1), Vector3(0, 30.0f * static_cast<float>(i), 0), Vector3(1, 2, 1)});
    return v;
  };
  d->vat_can_s1 = fill(n1);
  d->vat_can_s2 = fill(n2);
  d->vat_can_s3 = fill(n3);
  return d;
}

}  // namespace

TEST(SnowDropFloor, RowsOfSevenTilesOneAndAHalfApartWithTheOddRowsShifted) {
  Floor f(0, 10, 0, 6);
  const auto tiles = f.Tiles();
  // A row goes on until a tile lies past maxX: 8.6 is still inside 10, so a seventh tile follows
  // at 10.32. The rows do the same with maxZ = 6 and end at 7.5.
  ASSERT_EQ(tiles.size(), 6u * 7);
  std::set<float> rows;
  for (GameObject* g : tiles) {
    const Vector3 p = g->transform()->position();
    rows.insert(p.z);
    EXPECT_FLOAT_EQ(p.y, -0.28f);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(g->tag, "Wall");
    EXPECT_EQ(g->transform()->rotation(), engine::Quaternion::identity);
  }
  EXPECT_EQ(rows, (std::set<float>{0, 1.5f, 3, 4.5f, 6, 7.5f}));
  for (int r = 0; r < 6; ++r)
    for (int j = 0; j < 7; ++j) EXPECT_NE(f.At(r, j), nullptr) << r << "," << j;
  EXPECT_NEAR(f.At(1, 0)->transform()->position().x, 0.872f, 1e-5);
  EXPECT_NEAR(f.At(0, 6)->transform()->position().x, 10.32f, 1e-4) << "one tile past maxX";
  const auto markers = f.Markers();
  ASSERT_EQ(markers.size(), 6u);
  // Each row also leaves one marker among the tiles. It is inactive, untagged and has its script
  // off, so it must not count as floor.
  for (GameObject* m : markers) {
    EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(m->tag, "Untagged");
    EXPECT_FALSE(m->GetComponent<Sut_Dat_Brick>()->enabled());
  }
  // Inside the floor a tile has six neighbours, in the order the physics found them.
  EXPECT_EQ(f.At(2, 3)->GetComponent<Sut_Dat_Brick>()->scripts.size(), 6u);
  // The corner tile touches only the next tile in its own row and the first tile of row 1.
  EXPECT_EQ(f.At(0, 0)->GetComponent<Sut_Dat_Brick>()->scripts.size(), 2u);
}

TEST(SnowDropFloor, EveryRowHasATileAndAFarEndBeforeTheStartGivesOneRow) {
  const struct {
    float minX, maxX, minZ, maxZ;
    std::size_t tiles, markers;
  } table[] = {{0, 10, 5, 1, 7, 1}, {0, -3, 0, 3, 4, 4}, {0, 0, 0, 0, 3, 2}};
  // A tile is laid before the limit is looked at, so a limit behind the start still gives one. A
  // tile exactly on the limit asks for another: with all limits 0, row 0 gets tiles at 0 and 1.72,
  // row 1 starts past the limit at 0.872 and gets one, which makes three.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.maxX << " " << row.maxZ);
    Floor f(row.minX, row.maxX, row.minZ, row.maxZ);
    EXPECT_EQ(f.Tiles().size(), row.tiles);
    EXPECT_EQ(f.Markers().size(), row.markers);
  }
}

TEST(SnowDropFloor, TheReviveFindsAreasOfTwentyNineAndOneAndStandsThePlayerOnTheTwenty) {
  Floor f(0, 10, 0, 6);
  std::vector<std::pair<int, int>> holes = {{0, 0}, {4, 6}, {5, 3}, {5, 4}, {5, 5}};
  // Breaking the whole of row 3 cuts the floor in two. Rows 0 to 2 keep 21 - 1 = 20 tiles. Of the
  // ten left in rows 4 and 5, the last tile of row 5 has lost each of its neighbours, which leaves
  // nine and one.
  for (int j = 0; j < 7; ++j) holes.push_back({3, j});
  for (auto [r, j] : holes) {
    GameObject* g = f.At(r, j);
    ASSERT_NE(g, nullptr);
    g->GetComponent<Sut_Dat_Brick>()->Break();
  }
  std::set<GameObject*> twenty;
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 7; ++j)
      if (r || j) twenty.insert(f.At(r, j));
  // Repeated because the fill marks tiles as it goes. Marks or lists left over from one round
  // would change the sizes in the next.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(f.player->backToLastCheckPoint(false));
    std::vector<int> sizes;
    for (const MangBrick& m : f.player->mBricks) {
      sizes.push_back(m.slLienKet);
      // The stored count and the list of tiles have to agree for each area.
      EXPECT_EQ(m.brick.size(), static_cast<std::size_t>(m.slLienKet));
    }
    EXPECT_EQ(sizes, (std::vector<int>{20, 9, 1}));
    int counted = 0;
    for (const Brick& b : f.player->bricks) counted += b.sl_ketnoi;
    // 42 tiles less 12 broken ones are 30, so the fill counts each intact tile once.
    EXPECT_EQ(counted, 30);
    const Vector3 p = f.player->transform()->position();
    bool onTwenty = false;
    for (GameObject* g : twenty) {
      const Vector3 q = g->transform()->position();
      // Only x and z are compared, since the player is set above the tile and its height has a
      // check of its own: -0.28 + 0.1 = -0.18.
      if (std::abs(q.x - p.x) < 1e-4 && std::abs(q.z - p.z) < 1e-4) onTwenty = true;
    }
    EXPECT_TRUE(onTwenty);
    EXPECT_GE(p.y, -0.18f - 1e-4) << "at least 0.1 above the tile's middle";
    for (const Brick& b : f.player->bricks) EXPECT_FALSE(b.script->isCheck) << "marks cleared for the next revive";
  }
  // Broken tiles stay broken.
  f.At(3, 2)->GetComponent<Sut_Dat_Brick>()->OnTriggerEnter(nullptr);
  // A touch on a tile that is already broken leaves it tagged as broken, so it cannot become floor
  // again.
  EXPECT_EQ(f.At(3, 2)->tag, "Fire");
}

TEST(SnowDropFloor, AreasOfEqualSizeGoToTheOneWithTheEarliestTile) {
  Floor f(0, 10, 0, 1);  // rows 0 and 1
  // Cut the two rows into a left and a right half of four tiles each.
  for (auto [r, j] : std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {1, 3}, {1, 6}}) f.At(r, j)->GetComponent<Sut_Dat_Brick>()->Break();
  // Five tiles remain on each side, three in row 0 and two in row 1. The tie is tried five times,
  // so that a choice by chance, or by something left from the last round, would show.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(f.player->backToLastCheckPoint(false));
    std::vector<int> sizes;
    for (const MangBrick& m : f.player->mBricks) sizes.push_back(m.slLienKet);
    ASSERT_EQ(sizes, (std::vector<int>{5, 5}));
    // The left tiles end at x = 3.44 and the right ones begin at 6.88, so 4.5 separates them
    // clearly.
    EXPECT_LT(f.player->transform()->position().x, 4.5f) << "the left half holds the first tile made";
  }
}

TEST(SnowDropFloor, WithNoIntactTileThePlacementHasNothingToChooseFrom) {
  Floor f(0, 3, 0, 1);
  const Vector3 before = f.player->transform()->position();
  for (GameObject* g : f.Tiles()) g->GetComponent<Sut_Dat_Brick>()->Break();
  // With no area to choose, the call reports false and leaves the player where it was. A caller
  // has to check the result.
  EXPECT_FALSE(f.player->backToLastCheckPoint(false));
  EXPECT_EQ(f.player->transform()->position(), before);
}

TEST(SnowDropFloor, WithoutARootTheLevelIsZeroOnAnOrdinaryPhone) {
  Floor f(0, 3, 0, 1, {}, false);
  EXPECT_EQ(Sut_Dat_GameController::Level(), 0);
  EXPECT_FLOAT_EQ(f.c->timeMove, 2) << "made before its tuning was set";
  f.c->timeMove = 2;
  // One increase adds half a unit to timeMove, 2 + 0.5.
  f.c->LevelIncrease();
  EXPECT_FLOAT_EQ(f.c->timeMove, 2.5f);
}

TEST(SnowDropFloor, TheLevelsLayoutIsPlacedAndAnEmptyKindIsLogged) {
  const struct {
    int level;
    int layouts;
    std::vector<int> placeable;  // entries that may be placed; empty: none
  } table[] = {{0, 5, {0}}, {1, 5, {1}}, {2, 5, {2}}, {3, 5, {3}}, {4, 5, {4}}, {3, 3, {}},
               {5, 5, {2, 3, 4}}, {-1, 5, {2, 3, 4}}, {7, 4, {}}};
  // Levels 0 to 4 take the layout of their own number, and nothing is placed if the list is too
  // short for it. With five layouts a level outside that range gets one of the entries 2 to 4, so
  // the test accepts any of those. With four layouts level 7 gets nothing.
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "level " << row.level << " of " << row.layouts);
    test::TestWorld t;
    engine::LogCapture log;
    // A root of the game's own, to hand over the level.
    std::vector<std::shared_ptr<Data_VatCan>> layouts;
    // Entry k gets k + 1 things of the first kind and two of the third. Entry 0 alone has none of
    // the second kind, which gives the case of an empty kind.
    for (int k = 0; k < row.layouts; ++k) layouts.push_back(Layout(k + 1, k == 0 ? 0 : 1, 2));
    GameObject* mgo = GameObject::Create("Map");
    auto* map = mgo->AddComponent<Sut_Dat_InitMap>();
    map->vc1 = GameObject::Create("VC1")->transform();
    map->vc2 = GameObject::Create("VC2")->transform();
    map->vc3 = GameObject::Create("VC3")->transform();
    map->listDataVatCan = layouts;
    GameObject* root = GameObject::Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->levelMinigame = row.level;
    // Called directly with no frame run, so what is counted comes from this one call.
    map->LoadVatCanMap();
    const int placed1 = map->vc1->childCount();
    if (row.placeable.empty()) {
      EXPECT_EQ(placed1 + map->vc2->childCount() + map->vc3->childCount(), 0);
      // Nothing was loaded, so there must be no message about an empty list either.
      EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Info, "rong"));
    } else {
      // Entry k has k + 1 of kind 1, so the count names the entry.
      EXPECT_TRUE(std::ranges::find(row.placeable, placed1 - 1) != row.placeable.end()) << placed1;
      EXPECT_EQ(map->vc3->childCount(), 2);
      // The message must appear exactly when entry 0 was placed, recognised by its single thing of
      // the first kind.
      EXPECT_EQ(log.Contains(engine::LogLevel::Info, "list2 rong"), placed1 == 1);
      EXPECT_EQ(map->vc2->childCount(), placed1 == 1 ? 0 : 1);
      // Each copy takes its record's local values in place of the template's.
      engine::Transform* second = map->vc3->GetChild(1);
      // Record 1 of the filled list: position (1, 0, 1), a yaw of 30, and the scale (1, 2, 1) in
      // place of the template's 7.
      EXPECT_EQ(second->localPosition(), Vector3(1, 0, 1));
      EXPECT_NEAR(second->localEulerAngles().y, 30, 1e-3);
      EXPECT_EQ(second->localScale(), Vector3(1, 2, 1));
    }
  }
}

TEST(SnowDropFloor, EachEmptyKindLogsItsOwnMessage) {
  test::TestWorld t;
  engine::LogCapture log;
  GameObject* mgo = GameObject::Create("Map");
  auto* map = mgo->AddComponent<Sut_Dat_InitMap>();
  map->vc1 = GameObject::Create("VC1")->transform();
  map->vc2 = GameObject::Create("VC2")->transform();
  map->vc3 = GameObject::Create("VC3")->transform();
  // Only the middle kind has entries. An empty kind before it or after it must not keep it from
  // being placed.
  map->LoadVatCan(*Layout(0, 2, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "list1 rong"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "list2 rong"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "list3 rong"));
  EXPECT_EQ(map->vc2->childCount(), 2);
}

TEST(SnowDropFloor, RecordingALayoutTakesTheRootAndItsDescendantsOrNothingForALoneRoot) {
  test::TestWorld t;
  GameObject* tool = GameObject::Create("Tool");
  auto* save = tool->AddComponent<Save_Map>();
  GameObject* r1 = GameObject::Create("Root1");
  r1->transform()->SetLocalPosition(Vector3(1, 2, 3));
  GameObject* a = GameObject::Create("A", r1->transform());
  a->transform()->SetLocalPosition(Vector3(4, 0, 0));
  GameObject* b = GameObject::Create("B", a->transform());
  b->transform()->SetLocalScale(Vector3(2, 2, 2));
  GameObject* hidden = GameObject::Create("Hidden", r1->transform());
  // An inactive object under the root, which the recording has to leave out: the root, A and B
  // make three.
  hidden->SetActive(false);
  GameObject* r2 = GameObject::Create("Root2");
  save->vat_can_1 = r1->transform();
  save->vat_can_2 = r2->transform();
  auto data = save->Save();
  ASSERT_EQ(data->vat_can_s1.size(), 3u);
  EXPECT_EQ(data->vat_can_s1[0].localPos, Vector3(1, 2, 3));
  // Local values are recorded, so A keeps (4, 0, 0) rather than its world position of (5, 2, 3).
  // Parents come before their children in the list.
  EXPECT_EQ(data->vat_can_s1[1].localPos, Vector3(4, 0, 0));
  EXPECT_EQ(data->vat_can_s1[2].localScale, Vector3(2, 2, 2));
  // A root without children records nothing, not even itself. The third root was never set and
  // gives an empty list too.
  EXPECT_TRUE(data->vat_can_s2.empty());
  EXPECT_TRUE(data->vat_can_s3.empty());
  EXPECT_EQ(save->tv1.size(), 3u);
}

TEST(SnowDropFloor, ThePoolsHandOutInTurnAndAnEmptyOrUnknownPoolGivesNothing) {
  test::TestWorld t;
  engine::LogCapture log;
  GameObject* go = GameObject::Create("Pooler");
  auto* pool = go->AddComponent<Sut_Dat_ObjectPooler>();
  auto thing = engine::Prefab("Thing", [] { return GameObject::Create("Thing"); });
  pool->pools = {{"Two", thing, 2}, {"None", thing, 0}};
  // The pools are filled during the first frame, so they have to be described before it.
  t.Frames(1);
  ASSERT_EQ(pool->poolDictionary["Two"].size(), 2u);
  for (auto& g : pool->poolDictionary["Two"]) EXPECT_FALSE(g->activeSelf());
  GameObject* first = pool->SpawnFromPool("Two", Vector3(1, 2, 3), engine::Quaternion::identity);
  GameObject* second = pool->SpawnFromPool("Two", Vector3::zero, engine::Quaternion::identity);
  GameObject* third = pool->SpawnFromPool("Two", Vector3::zero, engine::Quaternion::identity);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  // The third request goes round to the first object, although it is still in use. Whoever holds
  // it sees it moved away.
  EXPECT_EQ(third, first) << "the pool never grows: the oldest goes out again";
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(pool->SpawnFromPool("None", Vector3::zero, engine::Quaternion::identity), nullptr);
  // Checked before the unknown name is asked for: a known pool that is empty gives null quietly,
  // while an unknown one gives null and logs the error.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "error"));
  EXPECT_EQ(pool->SpawnFromPool("Nope", Vector3::zero, engine::Quaternion::identity), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "error"));
}
