// Orders that must hold when many objects go at once: children of one parent, roots of a
// scene, objects that never got their Start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

struct Note : Behaviour {
  void Start() override { journal->push_back(gameObject()->name + ".Start"); }
  void OnDestroy() override {
    // What is left around it when it goes.
    Transform* p = transform()->parent();
    std::string where = p ? std::to_string(p->childCount()) + " siblings left" : "root";
    journal->push_back(gameObject()->name + ".OnDestroy " + where);
  }
};

// Not Named("k", i): g++ 12 warns wrongly on it.
std::string Named(const char* base, int i) {
  std::string s = base;
  s += std::to_string(i);
  return s;
}

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
  std::vector<std::string> out;
  for (Transform* t : ts) out.push_back(t->gameObject()->name);
  return out;
}

std::vector<std::string> RootNames(const World& w) {
  std::vector<std::string> out;
  for (GameObject* g : w.roots()) out.push_back(g->name);
  return out;
}

struct Journal : ::testing::Test {
  std::vector<std::string> log;
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
};

using ManyObjects = Journal;

TEST_F(ManyObjects, ChildrenLeaveTheirParentOneByOneAndTheRestKeepTheirOrder) {
  test::TestWorld t;
  Transform* parent = GameObject::Create("P")->transform();
  std::vector<GameObject*> kids;
  for (int i = 0; i < 8; ++i) kids.push_back(GameObject::Create(Named("k", i), parent));
  kids[0]->AddComponent<Note>();
  kids[5]->AddComponent<Note>();
  t.Frames(1);
  log.clear();

  DestroyImmediate(kids[0]);
  EXPECT_EQ(parent->childCount(), 7);
  Destroy(kids[2]);
  Destroy(kids[5]);
  Destroy(kids[7]);
  EXPECT_EQ(parent->childCount(), 7);  // not before the end of the frame
  t.Frames(1);
  // Each one's OnDestroy sees the ones destroyed before it already gone.
  EXPECT_EQ(log, (std::vector<std::string>{"k0.OnDestroy 8 siblings left", "k5.OnDestroy 6 siblings left"}));
  EXPECT_EQ(Names(parent->children()), (std::vector<std::string>{"k1", "k3", "k4", "k6"}));
  EXPECT_EQ(kids[4]->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(parent->GetChild(3), kids[6]->transform());
  EXPECT_EQ(parent->GetChild(4), nullptr);
  EXPECT_EQ(parent->Find("k3"), kids[3]->transform());

  kids[6]->transform()->SetSiblingIndex(0);
  GameObject* late = GameObject::Create("late", parent);
  DestroyImmediate(kids[3]);
  EXPECT_EQ(Names(parent->children()), (std::vector<std::string>{"k6", "k1", "k4", "late"}));
  EXPECT_EQ(late->transform()->GetSiblingIndex(), 3);

  // All the rest, first to last, then new ones.
  for (Transform* c : std::vector<Transform*>(parent->children())) DestroyImmediate(c->gameObject());
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_TRUE(parent->children().empty());
  GameObject* again = GameObject::Create("again", parent);
  EXPECT_EQ(Names(parent->children()), std::vector<std::string>{"again"});
  EXPECT_EQ(again->transform()->GetSiblingIndex(), 0);
}

TEST_F(ManyObjects, RootsKeepTheirOrderAsOthersGo) {
  test::TestWorld t;
  std::vector<GameObject*> roots;
  for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create(Named("r", i)));
  DestroyImmediate(roots[1]);
  DestroyImmediate(roots[4]);
  EXPECT_EQ(RootNames(t.world), (std::vector<std::string>{"r0", "r2", "r3", "r5"}));
  EXPECT_EQ(t.world.RootIndexOf(roots[3]), 2);
  EXPECT_EQ(roots[5]->transform()->GetSiblingIndex(), 3);
  // A root put under another leaves the list; taken out again, it comes last.
  roots[0]->transform()->SetParent(roots[5]->transform());
  EXPECT_EQ(RootNames(t.world), (std::vector<std::string>{"r2", "r3", "r5"}));
  roots[0]->transform()->SetParent(nullptr);
  EXPECT_EQ(RootNames(t.world), (std::vector<std::string>{"r2", "r3", "r5", "r0"}));
  EXPECT_EQ(t.world.RootIndexOf(roots[0]), 3);
  EXPECT_EQ(GameObject::Find("r5"), roots[5]);
}

TEST_F(ManyObjects, ASceneOfManyRootsGoesParentsFirstAndRootsInOrder) {
  SceneRegistry::Register("ManyRoots", 9101, [] {
    for (int i = 0; i < 4; ++i) {
      GameObject* r = GameObject::Create(Named("r", i));
      r->AddComponent<Note>();
      GameObject::Create(Named("c", i), r->transform())->AddComponent<Note>();
    }
  });
  SceneRegistry::Register("Nothing", 9102, [] {});
  test::TestWorld t;
  t.world.LoadSceneNow("ManyRoots");
  GameObject* kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  t.Frames(1);
  log.clear();
  t.world.LoadSceneNow("Nothing");
  EXPECT_EQ(log, (std::vector<std::string>{"r0.OnDestroy root", "c0.OnDestroy 1 siblings left", "r1.OnDestroy root",
                                           "c1.OnDestroy 1 siblings left", "r2.OnDestroy root",
                                           "c2.OnDestroy 1 siblings left", "r3.OnDestroy root",
                                           "c3.OnDestroy 1 siblings left"}));
  EXPECT_EQ(RootNames(t.world), std::vector<std::string>{"kept"});
}

// Objects made and destroyed before their first frame never start; the others start in the
// order they were made.
TEST_F(ManyObjects, DestroyedBeforeStartNeverStartsAndTheRestStartInOrder) {
  test::TestWorld t;
  std::vector<GameObject*> made;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create(Named("o", i));
    go->AddComponent<Note>();
    made.push_back(go);
  }
  DestroyImmediate(made[0]);
  DestroyImmediate(made[3]);
  Destroy(made[9]);  // asked for now, done at the end of the frame: it does not start either
  DestroyImmediate(made[7]->GetComponent<Note>());
  log.clear();
  t.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"o1.Start", "o2.Start", "o4.Start", "o5.Start", "o6.Start", "o8.Start",
                                           "o9.OnDestroy root"}));
  log.clear();
  // A behaviour added to an object whose Start list was emptied above still starts.
  made[8]->AddComponent<Note>();
  t.Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"o8.Start"});
}

}  // namespace
