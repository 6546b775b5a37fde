// Who owns what, and what stays valid when worlds, scenes and the log file come and go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The world owns every object: none can live on the stack or be deleted by hand.
static_assert(!std::is_constructible_v<GameObject, std::string>);
// std::is_constructible also asks for a reachable destructor, so these checks and the one on
// destruction hang together. They read the class from outside, which leaves friends and members of
// GameObject free to build one.
static_assert(!std::is_constructible_v<GameObject, std::string, std::unique_ptr<Transform>>);
static_assert(!std::is_default_constructible_v<GameObject>);
static_assert(!std::is_destructible_v<GameObject>);
static_assert(!std::is_copy_constructible_v<GameObject>);

// RootIndexOf gives 0 for the first root and -1 for an object that has a parent, so the child is
// not listed among the roots.
TEST(GameObjectFactory, MakesObjectsOwnedByTheCurrentWorldUnderTheirParent) {
  test::TestWorld t;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->transform());
  EXPECT_EQ(t.world.RootIndexOf(root), 0);
  EXPECT_EQ(t.world.RootIndexOf(child), -1);
  EXPECT_EQ(child->transform()->parent(), root->transform());
  // The Ref watches the child while just the root is destroyed. It turning false shows that
  // children go with their parent and that a Ref notices. After the frame the raw pointers root
  // and child must not be used.
  Ref<GameObject> ref = child;
  Destroy(root);
  t.Frames(1);
  EXPECT_FALSE(ref);
}

// The version is compared for inequality, not for order or step size. An object that gains and
// loses one component is back at its old count, yet its version must differ from v0.
TEST(GameObjectFactory, ComponentVersionMovesOnEveryAddAndRemoveAndDiffersBetweenObjects) {
  test::TestWorld t;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  EXPECT_NE(a->componentsVersion(), b->componentsVersion());
  std::uint64_t v0 = a->componentsVersion();
  Behaviour* c = a->AddComponent<Behaviour>();
  std::uint64_t v1 = a->componentsVersion();
  EXPECT_NE(v1, v0);
  DestroyImmediate(c);
  std::uint64_t v2 = a->componentsVersion();
  EXPECT_NE(v2, v1);
  EXPECT_NE(v2, v0);  // same count as at first, yet another version
  a->AddComponent<Behaviour>();
  // Checked after a full frame, by when Destroy has taken effect, whereas DestroyImmediate above
  // is checked straight away.
  Destroy(a->GetComponent<Behaviour>());
  t.Frames(1);
  EXPECT_NE(a->componentsVersion(), v2);
}

// The newest world becomes current. When it ends, the role goes back to the latest world still
// alive: to outer if that lives, else to the one from before the test. In the outer-first case the
// inner world must therefore skip a predecessor that is already gone.
TEST(WorldLifetime, WorldsEndingInAnyOrderLeaveAValidCurrentWorld) {
  struct Case {
    const char* what;
    int firstToEnd;  // 0: the outer world, 1: the inner one
  };
  for (Case c : {Case{"inner first", 1}, Case{"outer first", 0}}) {
    SCOPED_TRACE(c.what);
    // Compared with whatever was current at the start, so the test doesn't assume that there was
    // no world.
    World* before = World::current();
    auto outer = std::make_unique<World>();
    auto inner = std::make_unique<World>();
    EXPECT_EQ(World::current(), inner.get());
    if (c.firstToEnd == 0) {
      outer.reset();
      EXPECT_EQ(World::current(), inner.get());  // the current world stays
      inner.reset();
    } else {
      inner.reset();
      EXPECT_EQ(World::current(), outer.get());
      outer.reset();
    }
    EXPECT_EQ(World::current(), before);  // never a world that has ended
  }
}

// Leaving the scope by a throw destroys the world during stack unwinding, before the catch body
// runs, so the counter can be read right after it. Both halves run the same single step and differ
// just in how the scope ends.
TEST(WorldLifetime, AWorldEndedByAThrowTellsItsComponentsTheAppQuits) {
  struct Saver : Behaviour {
    // Shared with the test, since the component dies with its world and the count is read
    // afterwards.
    std::shared_ptr<int> quits;
    void OnApplicationQuit() override { ++*quits; }
  };
  auto quits = std::make_shared<int>(0);
  try {
    World w;
    GameObject::Create("Keeper")->AddComponent<Saver>()->quits = quits;
    w.Step(1 / 60.0f);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(*quits, 1);

  *quits = 0;
  {
    World w;
    GameObject::Create("Keeper")->AddComponent<Saver>()->quits = quits;
    w.Step(1 / 60.0f);
  }
  EXPECT_EQ(*quits, 0);  // an ordinary end is no quit
}

// Asks for another scene in its first Update and then just counts. The result starts as true, so a
// refusal has to be written by the call: an Update that never ran would fail the test too.
struct SceneSwitcher : Behaviour {
  bool result = true;
  int tries = 0;
  int updates = 0;
  void Update() override {
    ++updates;
    if (tries++ == 0) result = World::current()->LoadSceneNow("LifetimeOther");
  }
};

TEST(WorldLifetime, LoadSceneNowInsideAFrameIsRefusedAndTheFrameGoesOn) {
  test::TestWorld t;
  // The builder's one object serves as a marker: finding OtherScene means that the builder has
  // run.
  SceneRegistry::Register("LifetimeOther", 92, [] { GameObject::Create("OtherScene"); });
  std::vector<SceneSwitcher*> many;
  // Many behaviours, so that a shrinking list under the running loop would show.
  for (int i = 0; i < 8; ++i) many.push_back(GameObject::Create("S")->AddComponent<SceneSwitcher>());
  // Set up before the frames run, so that it catches the errors logged inside them.
  LogCapture log;
  t.Frames(3);
  // Each of the eight asks once, in frame 1, and must still reach 3 updates: a refused load may
  // not cut short the frame or drop a behaviour.
  for (SceneSwitcher* s : many) {
    EXPECT_FALSE(s->result);
    EXPECT_EQ(s->updates, 3);
  }
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "LoadSceneNow('LifetimeOther') inside a frame"));
  EXPECT_EQ(GameObject::Find("OtherScene"), nullptr);
  EXPECT_NE(t.world.activeSceneName(), "LifetimeOther");

  EXPECT_TRUE(t.world.LoadSceneNow("LifetimeOther"));  // outside a frame it loads
  EXPECT_NE(GameObject::Find("OtherScene"), nullptr);
}

TEST(WorldLifetime, LoadSceneNowInsideASceneBuildIsRefused) {
  test::TestWorld t;
  bool inner = true;
  // The builder holds inner by reference, so it has to run while this test's locals live, as it
  // does in the load below.
  SceneRegistry::Register("LifetimeNested", 93, [&inner] {
    GameObject::Create("Outer");
    inner = World::current()->LoadSceneNow("LifetimeOther");
  });
  // Registering this after the scene that names it is fine, as the name is needed when the outer
  // builder runs.
  SceneRegistry::Register("LifetimeOther", 92, [] { GameObject::Create("OtherScene"); });
  LogCapture log;
  EXPECT_TRUE(t.world.LoadSceneNow("LifetimeNested"));
  EXPECT_FALSE(inner);
  EXPECT_EQ(t.world.activeSceneName(), "LifetimeNested");
  EXPECT_NE(GameObject::Find("Outer"), nullptr);
  EXPECT_EQ(GameObject::Find("OtherScene"), nullptr);
  // Exactly one error: the inner refusal is logged, and the outer load goes through without one.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedOnceAndLoggingGoesOn) {
  test::TempDir dir;
  std::filesystem::path blocker = dir.path() / "not-a-folder";
  // The temporary stream closes at the end of this statement, so a regular file stands where the
  // path below needs a folder, and opening the log there must fail.
  std::ofstream(blocker) << "x";
  LogCapture log;
  EXPECT_FALSE(Log::SetFile(blocker / "game.log"));
  Log::Info("after one");
  Log::Info("after two");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "game.log"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "after two"));

  // The test does not make the logs folder itself, so SetFile has to cope with a parent that is
  // missing.
  std::filesystem::path good = dir.path() / "logs" / "game.log";
  EXPECT_TRUE(Log::SetFile(good));
  Log::Info("into the file");
  // The log lets go of the file before it is read back, so the check doesn't depend on when an
  // open file is flushed.
  Log::SetFile({});
  std::ifstream in(good);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("into the file"), std::string::npos);
  // Still the one error from the blocked path: the later switch to a good file added none.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
