/*
 * Checks the order and timing of a behaviour's life: waking, enabling, starting, updating,
 * disabling and destruction, through scene loads, prefab copies and parents. Probes write each
 * callback into a journal shared through a global pointer, which the fixture sets to its own log
 * before a test and clears after it. A test builds objects, steps the world by frames or seconds
 * and compares the journal with the expected order. Tests that care only about later events run a
 * frame and clear the log first. Ref handles show when an object is really gone, since the raw
 * pointers must not be used after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Null outside a running test; Note then drops what it is given.
std::vector<std::string>* journal = nullptr;

struct Probe : Behaviour {
  std::string id;
  int updates = 0;
  void Note(const std::string& what) {
    if (journal) journal->push_back(id + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    // Only the first update is noted, so the journal does not grow with the number of frames;
    // `updates` holds the full count.
    if (updates == 1) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

Probe* MakeProbe(const std::string& id, Transform* parent = nullptr) {
  auto* go = GameObject::Create(id, parent);
  auto* p = go->AddComponent<Probe>();
  // The id is set only after AddComponent returns, so an Awake run within that call would be noted
  // without it. In a scene build Awake comes later and finds it set.
  p->id = id;
  return p;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  // Runs before the members are destroyed, so callbacks from the world's own teardown are not
  // written to the log.
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> log;
  test::TestWorld t;
};

}  // namespace

TEST_F(Lifecycle, LoadedSceneRunsEveryAwakeAndEnableBeforeAnyStart) {
  SceneRegistry::Register("LifecycleScene", 100, [] {
    Probe* a = MakeProbe("a");
    MakeProbe("b", a->transform());
  });
  // The build only creates the objects. Both must be awake and enabled, parent first, before
  // either starts in the frame that follows.
  t.world.LoadSceneNow("LifecycleScene");
  t.Frames(1);
  std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                    "a.Start", "b.Start",    "a.Update", "b.Update"};
  EXPECT_EQ(log, want);
}

TEST_F(Lifecycle, PrefabCopyIsAwakeWhenInstantiateReturnsAndFieldsAreSetBeforeAwake) {
  std::string seenInAwake;
  struct Field : Behaviour {
    std::string value;
    std::string* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  Prefab prefab("P", [&] {
    auto* go = GameObject::Create("P");
    // The value and the pointer are filled in after AddComponent, so Awake may follow the pointer
    // only because it waits for the build to finish.
    auto* f = go->AddComponent<Field>();
    f->value = "authored";
    f->seen = &seenInAwake;
    return go;
  });
  GameObject* copy = Instantiate(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(seenInAwake, "authored");
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateAndNotForDisabled) {
  Probe* p = MakeProbe("p");
  Probe* q = MakeProbe("q");
  // Disabled before the first frame, so its Start is held back, not lost: it comes in the first
  // frame after enabling, together with its first update.
  q->SetEnabled(false);
  t.Frames(3);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(q->updates, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "q.Start"), 0);
  q->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(q->updates, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "q.Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated) {
  auto* go = GameObject::Create("x");
  // Switched off before the probe is added, so even Awake has to wait for the activation.
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  p->id = "x";
  t.Frames(2);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update"}));
  log.clear();
  go->SetActive(false);
  go->SetActive(true);
  // Switching off and on acts at once, with no frame between, and repeats neither Awake nor Start.
  EXPECT_EQ(log, (std::vector<std::string>{"x.OnDisable", "x.OnEnable"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b", a->transform());
  t.Frames(1);
  log.clear();
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(b->gameObject()->activeInHierarchy());
  // The child's own flag stays on; it is inactive only through its parent. Its count therefore
  // stays at the 1 from the frame before.
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
  t.Frames(1);
  EXPECT_EQ(b->updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefReadsEmpty) {
  Probe* p = MakeProbe("p");
  Ref<Probe> ref = p;
  Ref<GameObject> obj = p->gameObject();
  t.Frames(1);
  Destroy(p->gameObject());
  EXPECT_TRUE(ref);  // still there until the frame ends
  t.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.OnDestroy"), 1);
  EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
  Probe* p = MakeProbe("p");
  Ref<Probe> ref = p;
  Destroy(p->gameObject(), 1.0);
  // 0.9 s is short of the delay of 1 s; the further 0.2 s makes 1.1 s and passes it.
  t.Seconds(0.9);
  EXPECT_TRUE(ref);
  t.Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyRemovesChildrenAndRunsOnDestroyOnce) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b", a->transform());
  Ref<Probe> rb = b;
  t.Frames(1);
  Destroy(a->gameObject());
  Destroy(b->gameObject());  // twice over: with its parent and by itself
  t.Frames(1);
  EXPECT_FALSE(rb);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyImmediateActsAtOnce) {
  Probe* p = MakeProbe("p");
  Ref<Probe> ref = p;
  DestroyImmediate(p->gameObject());
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SceneLoadDestroysOldSceneBeforeBuildingNewAndKeepsPersistent) {
  SceneRegistry::Register("SceneOne", 101, [] {
    MakeProbe("old");
    Probe* keep = MakeProbe("keep");
    DontDestroyOnLoad(keep->gameObject());
  });
  SceneRegistry::Register("SceneTwo", 102, [] {
    if (journal) journal->push_back("build SceneTwo");
    MakeProbe("new");
  });
  t.world.LoadSceneNow("SceneOne");
  t.Frames(1);
  log.clear();
  auto op = t.world.LoadSceneAsync("SceneTwo");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone);  // never in the frame that asked
  t.Frames(1);
  EXPECT_TRUE(op->isDone);
  // Takes only the first five entries, as the new probe's start and update may follow them. The
  // kept probe adds nothing, having noted its first update before the log was cleared.
  std::vector<std::string> head(log.begin(), log.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "build SceneTwo", "new.Awake",
                                             "new.OnEnable"}));
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_EQ(t.world.activeSceneName(), "SceneTwo");
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("t")->AddComponent<Thrower>();
  // Made after the thrower, so its updates come later in the same walk and would be lost if the
  // throw ended it.
  Probe* after = MakeProbe("after");
  LogCapture cap;
  t.Frames(2);
  EXPECT_EQ(after->updates, 2);
  EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Error, "boom"));
}

TEST_F(Lifecycle, FindByNameAndPathSkipsInactive) {
  Probe* a = MakeProbe("Root");
  Probe* b = MakeProbe("Child", a->transform());
  MakeProbe("Leaf", b->transform());
  EXPECT_EQ(GameObject::Find("Root/Child/Leaf"), a->transform()->Find("Child/Leaf")->gameObject());
  // Only the middle object is switched off, which is enough to hide Leaf below it from both the
  // plain name and the path.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/Child/Leaf"), nullptr);
  EXPECT_NE(a->transform()->Find("Child/Leaf"), nullptr);  // Transform.Find sees inactive children
}
