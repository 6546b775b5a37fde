/*
 * Tests ObjectPool in a running TestWorld: filling it ahead, reusing despawned copies, parenting,
 * and objects that are foreign or destroyed outside the pool. The copies count their lifecycle
 * calls in static counters, so a test can tell a newly built copy, which adds an Awake, from a
 * reused one, which only adds an OnEnable. Those counters are shared by the whole process, so the
 * fixture zeroes them before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts its lifecycle calls.
class Life : public Behaviour {
 public:
  static inline int awakes = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

Prefab Coin() {
  return Prefab("Coin", [] {
    auto* go = GameObject::Create("Coin");
    go->AddComponent<Life>();
    return go;
  });
}

struct PoolTest : ::testing::Test {
  test::TestWorld t;
  void SetUp() override { Life::awakes = Life::enables = Life::disables = 0; }
};

TEST_F(PoolTest, PrewarmBuildsInactiveCopiesUnderTheContainer) {
  auto* box = GameObject::Create("Pool");
  ObjectPool pool(Coin(), 3, box->transform());
  EXPECT_EQ(pool.countAll(), 3);
  EXPECT_EQ(pool.countInactive(), 3);
  EXPECT_EQ(box->transform()->childCount(), 3);
  EXPECT_EQ(Life::awakes, 3);
  // The argument is how many copies should be waiting, not how many to add: 3 already wait, so the
  // total stays 3 instead of growing to 5.
  pool.Prewarm(2);  // already enough waiting
  EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(PoolTest, SpawnReusesDespawnedCopiesBeforeMakingNewOnes) {
  ObjectPool pool(Coin(), 1);
  GameObject* a = pool.Spawn(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(a->transform()->rotation(), Quaternion::Euler(0, 90, 0));
  GameObject* b = pool.Spawn(Vector3::zero);
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.countAll(), 2);
  pool.Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.countActive(), 1);
  GameObject* c = pool.Spawn(Vector3(5, 0, 0));
  EXPECT_EQ(c, a);
  EXPECT_EQ(pool.countAll(), 2);
  // Awake runs once per built copy, so the third spawn adds none. OnEnable also ran when the
  // prewarmed copy was built, which is why three spawns give four.
  EXPECT_EQ(Life::awakes, 2);
  EXPECT_EQ(Life::enables, 4);  // prewarm, a, b, a again
}

TEST_F(PoolTest, SpawnUnderAParentAndBackToTheContainer) {
  auto* box = GameObject::Create("Pool");
  auto* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Vector3(10, 0, 0));
  ObjectPool pool(Coin(), 0, box->transform());
  GameObject* a = pool.Spawn(Vector3(11, 0, 0), Quaternion::identity, holder->transform());
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  // Spawn takes a world position even with a parent: 11 less the holder's 10 leaves 1.
  EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 0, 0));
  pool.Despawn(a);
  EXPECT_EQ(a->transform()->parent(), box->transform());
}

TEST_F(PoolTest, ForeignAndDestroyedObjectsAreHandled) {
  ObjectPool pool(Coin(), 2);
  auto* stranger = GameObject::Create("Stranger");
  pool.Despawn(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_FALSE(pool.Owns(stranger));
  GameObject* a = pool.Spawn(Vector3::zero);
  DestroyImmediate(a);
  EXPECT_EQ(pool.countAll(), 1);
  EXPECT_NE(pool.Spawn(Vector3::zero), nullptr);
  pool.DespawnAll();
  EXPECT_EQ(pool.countActive(), 0);
  pool.Clear();
  // The count is read after a frame has run, so nothing is claimed about its value right after
  // Clear.
  t.Frames(1);
  EXPECT_EQ(pool.countAll(), 0);
  // A default-made pool has no prefab to copy, so Spawn answers null.
  ObjectPool empty;
  EXPECT_EQ(empty.Spawn(Vector3::zero), nullptr);
}

}  // namespace
