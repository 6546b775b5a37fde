// The glass bridge's single-instance base, its event bus and its level rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/root/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "minigames/glass_bridge/BrenvikEvent.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/UserData.h"
#include "support/TestWorld.h"

using namespace Brenvik3;

namespace {

// Tests three layers from the bottom up: Singleton through two empty components, BrenvikEvent
// through local events, and BrenvikHandle as a component that owns static events, gravity and
// level set-up. Where objects are needed, a TestWorld comes first, then the objects, and stepped
// frames let creation and deferred destruction take effect. The singleton slots, the hub's events
// and GameManager::ins are static, so they are shared by all tests in the process.
class Probe : public Singleton<Probe> {};

// Replaces the creation step: found only on first use.
class LateProbe : public Singleton<LateProbe> {
 public:
  void OnCreate() override {}
};

TEST(GlassSingleton, TakesTheFirstCreatedAndFindsTheNextOnceDestroyed) {
  test::TestWorld t;
  auto* a = engine::GameObject::Create("A")->AddComponent<Probe>();
  auto* b = engine::GameObject::Create("B")->AddComponent<Probe>();
  t.Frames(1);
  EXPECT_EQ(Probe::Instance(), a);
  EXPECT_TRUE(Probe::HasInstance());
  // Destroy only marks the object until the frame ends. The next lookup therefore meets a stored
  // pointer to a component that is still in memory, and has to reject it and search again to reach
  // b.
  engine::Destroy(a->gameObject());
  EXPECT_EQ(Probe::Instance(), b) << "a component being destroyed counts as empty";
  t.Frames(1);
  EXPECT_EQ(Probe::Instance(), b);
  engine::Destroy(b->gameObject());
  t.Frames(1);
  EXPECT_EQ(Probe::Instance(), nullptr);
  EXPECT_FALSE(Probe::HasInstance());
}

TEST(GlassSingleton, ALateOneIsFoundActiveFirstThenInactiveInRootOrder) {
  test::TestWorld t;
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  engine::GameObject* child = engine::GameObject::Create("Child", hidden->transform());
  auto* inactive = child->AddComponent<LateProbe>();
  // Switching off the parent makes the child inactive in the hierarchy although its own flag is
  // untouched, so the search must go through inactive roots and their children.
  hidden->SetActive(false);
  EXPECT_FALSE(LateProbe::HasInstance());
  EXPECT_EQ(LateProbe::Instance(), inactive) << "inactive ones are found when no active one exists";
  // The lookup above stored the inactive component. Without emptying the slot, the next call would
  // return it again and the preference for an active one would not be tested.
  LateProbe::instance.reset();
  auto* active = engine::GameObject::Create("Shown")->AddComponent<LateProbe>();
  t.Frames(1);
  // HasInstance only looks at the slot, while Instance searches and fills it, so this check has to
  // come before the next one.
  EXPECT_FALSE(LateProbe::HasInstance()) << "the creation step was replaced";
  EXPECT_EQ(LateProbe::Instance(), active) << "an active one wins over an earlier inactive one";
}

TEST(GlassBus, ListenersRunInOrderOnASnapshotAndMayRemoveThemselves) {
  BrenvikEvent<int> e("Test");
  using Call = std::pair<char, int>;
  std::vector<Call> order;
  // Declared ahead of the listener and captured by reference, because the id is known only after
  // AddListener returns, yet the listener needs it to remove itself.
  BrenvikEvent<int>::Id self = 0;
  e.AddListener([&](int v) { order.emplace_back('a', v); });
  self = e.AddListener([&](int v) {
    order.emplace_back('b', v);
    e.RemoveListener(self);
    e.AddListener([&](int w) { order.emplace_back('l', w); });
  });
  e.AddListener([&](int v) { order.emplace_back('c', v); });
  e.Invoke(1);
  EXPECT_EQ(order, (std::vector<Call>{{'a', 1}, {'b', 1}, {'c', 1}})) << "changes apply from the next raise";
  order.clear();
  e.Invoke(2);
  EXPECT_EQ(order, (std::vector<Call>{{'a', 2}, {'c', 2}, {'l', 2}}));
}

TEST(GlassBus, ARemovedListenerStillRunsInTheRaiseThatRemovedIt) {
  BrenvikEvent<> e("Test");
  int second = 0;
  BrenvikEvent<>::Id later = 0;
  // The first raise removes the second listener, but the snapshot still runs it, giving 1. The
  // second raise runs only this one, which then removes an id that is already gone; that must be
  // harmless.
  e.AddListener([&] { e.RemoveListener(later); });
  later = e.AddListener([&] { ++second; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(second, 1);
}

TEST(GlassBus, AThrowingListenerIsLoggedAndTheRestRun) {
  BrenvikEvent<> e("OnGoal");
  engine::LogCapture log;
  int after = 0;
  // Registered before the counter, so the count can reach 1 only if the raise carries on past the
  // exception.
  e.AddListener([] { throw std::runtime_error("save failed"); });
  e.AddListener([&] { ++after; });
  e.Invoke();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "save failed"));
}

TEST(GlassBus, AnOwnedListenerGoesQuietWithItsOwner) {
  test::TestWorld t;
  BrenvikEvent<> e("Test");
  engine::GameObject* go = engine::GameObject::Create("Owner");
  auto* owner = go->AddComponent<Probe>();
  int calls = 0;
  e.AddListener(owner, [&] { ++calls; });
  e.Invoke();
  // Destroys at once, with no frame between the two raises. Nobody calls RemoveListener, so the
  // owner's end alone must silence the callback.
  engine::DestroyImmediate(go);
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(GlassBus, TheHubsDestructionEmptiesEveryEvent) {
  test::TestWorld t;
  engine::GameObject* go = engine::GameObject::Create("BrenvikHandle");
  go->AddComponent<BrenvikHandle>();
  t.Frames(2);
  BrenvikHandle::OnDragJoy.AddListener([] {});
  BrenvikHandle::OnCurrentGroundChange.AddListener([](int) {});
  BrenvikHandle::OnGlassBroke.AddListener([](engine::Transform*) {});
  // Nothing was added to OnGoal here, so a count above zero comes from listeners registered
  // elsewhere, and the zeros below are a real change for it.
  EXPECT_GT(BrenvikHandle::OnGoal.listenerCount(), 0u);
  engine::Destroy(go);
  t.Frames(1);
  for (std::size_t n : {BrenvikHandle::OnBrenvikStart.listenerCount(), BrenvikHandle::OnGlassBroke.listenerCount(),
                        BrenvikHandle::OnGoal.listenerCount(), BrenvikHandle::OnPlayerFall.listenerCount(),
                        BrenvikHandle::OnOverLimitTimeStay.listenerCount(), BrenvikHandle::OnGameOver.listenerCount(),
                        BrenvikHandle::OnPlayerReviveComplete.listenerCount(),
                        BrenvikHandle::OnTriggerLight.listenerCount(), BrenvikHandle::On1stTouch.listenerCount(),
                        BrenvikHandle::OnCurrentGroundChange.listenerCount(), BrenvikHandle::OnDragJoy.listenerCount(),
                        BrenvikHandle::On10secLeft.listenerCount(), BrenvikHandle::OnSettingClose.listenerCount(),
                        BrenvikHandle::OnHintAllGlass.listenerCount()})
    EXPECT_EQ(n, 0u);
}

TEST(GlassHub, GravityIsTheGlassOnesWhileTheHubLivesAndComesBackAfter) {
  test::TestWorld t;
  const engine::Vector3 before = engine::Physics::gravity();
  engine::GameObject* go = engine::GameObject::Create("BrenvikHandle");
  // The value is set after AddComponent, so the hub must read it no earlier than the first frame.
  go->AddComponent<BrenvikHandle>()->gravity = -30;
  t.Frames(1);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -30);
  engine::Destroy(go);
  t.Frames(1);
  EXPECT_EQ(engine::Physics::gravity(), before);
}

// The run's level without a whole shell: a bare root.
struct Root {
  engine::GameObject* go;
  // Needs a TestWorld in place, and must be built before the code that reads the level through
  // GameManager::ins.
  explicit Root(int level) : go(engine::GameObject::Create("GameManager")) {
    auto* gm = go->AddComponent<GameManager>();
    GameManager::ins = gm;
    gm->levelMinigame = level;
  }
};

TEST(GlassHub, ChoiceModeAtLevelsBelowTwoAndOddOnesElseTheScenesValue) {
  struct Case {
    int level;
    bool scene;
    bool choice;
  };
  for (Case c : {Case{0, false, true}, Case{1, false, true}, Case{2, false, false}, Case{2, true, true},
                 Case{3, false, true}, Case{4, false, false}, Case{5, false, true}}) {
    SCOPED_TRACE(c.level);
    test::TestWorld t;
    Root root(c.level);
    engine::GameObject* go = engine::GameObject::Create("BrenvikHandle");
    // The scene's value must be set before the hub's creation step decides the mode. The batch
    // holds that step back until EndBatch, and no frame is needed before the checks.
    engine::World::current()->BeginBatch();
    auto* hub = go->AddComponent<BrenvikHandle>();
    hub->isNewGamePlay = c.scene;
    engine::World::current()->EndBatch();
    EXPECT_EQ(hub->isNewGamePlay, c.choice);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  }
}

TEST(GlassLevelRules, TableForLevelsZeroToFiveWithDefaultAndPatchedRecords) {
  struct Case {
    int level;
    UserData data;
    int rows, bots, currentLevel;
  };
  UserData d = UserData::GetDefault();
  UserData capped = d;
  capped.countMaxGround = 5;
  capped.countMaxBot = 1;
  UserData small = d;
  small.countMaxGround = 2;
  small.countMaxBot = 0;
  // With the default record, rows are 3 + level and bots 2 + 2 * level, both capped at 7: level 3
  // gives 6 rows and 8 bots cut to 7. Level 0 ignores the caps, so the small record still gets 3
  // and 2 there, but 2 and 0 at level 2.
  const Case cases[] = {
      {0, d, 3, 2, 1},      {1, d, 4, 4, 2},      {2, d, 5, 6, 3},      {3, d, 6, 7, 4},      {4, d, 7, 7, 5},
      {5, d, 7, 7, 6},      {3, capped, 5, 1, 4}, {1, capped, 4, 1, 2}, {0, small, 3, 2, 1}, {2, small, 2, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    test::TestWorld t;
    Root root(c.level);
    UserData data = c.data;
    engine::LogCapture log;
    LevelData got = BrenvikHandle::SetupLevelData(&data);
    EXPECT_EQ(got.numOfGround, c.rows);
    EXPECT_EQ(got.numOfBot, c.bots);
    EXPECT_EQ(data.currentLevel, c.currentLevel);
    // Compares with the untouched case record, because the log line shows the level from before
    // the call overwrote it in data.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Current level: " + std::to_string(c.data.currentLevel)));
  }
}

TEST(GlassLevelRules, HugeRecordValuesDoNotOverflow) {
  test::TestWorld t;
  Root root(1000000);
  UserData data = UserData::GetDefault();
  // A million levels times two billion is 2e15, far beyond a 32-bit int. The product must be
  // formed in a wider type and capped at 7 before it is narrowed.
  data.countGroundPerLevel = 2000000000;
  data.countBotPerLevel = 2000000000;
  LevelData got = BrenvikHandle::SetupLevelData(&data);
  EXPECT_EQ(got.numOfGround, 7);
  EXPECT_EQ(got.numOfBot, 7);
}

}  // namespace
