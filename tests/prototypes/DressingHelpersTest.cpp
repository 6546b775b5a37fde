// Copies placed along a path, and monsters put on markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "prototypes/InitManager.h"
#include "prototypes/Tmp.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using prototypes::InitManager;
using prototypes::Tmp;

namespace {

// What one run left behind: the copies in the order they were made, and the Info lines in the
// order they were logged.
struct Placed {
  std::vector<GameObject*> copies;
  std::vector<std::string> logged;
};

// Runs one InitManager over the points and gathers its results. The copies must be made before
// this returns, because the prefab's function writes into the local result by reference.
Placed Place(const std::vector<Vector3>& points, int copies) {
  Placed out;
  engine::LogCapture log;
  {
    // The component is added before its points, count and prefab are set. The batch stays open
    // around these lines so that it starts with its fields filled in, and the results are read
    // after it closes.
    engine::BatchScope batch(engine::World::current());
    GameObject* holder = GameObject::Create("Holder");
    // The holder is turned so that a copy taking over its rotation would fail the unrotated check.
    holder->transform()->SetEulerAngles(Vector3(0, 40, 0));
    auto* line = holder->AddComponent<InitManager>();
    line->points = points;
    line->soLuong_prefab = copies;
    line->prefab = engine::Prefab("Copy", [&out] {
      GameObject* go = GameObject::Create("Copy");
      out.copies.push_back(go);
      return go;
    });
  }
  // Other levels are left out, so a warning would not shift the expected lines.
  for (const auto& e : log.entries())
    if (e.level == engine::LogLevel::Info) out.logged.push_back(e.text);
  return out;
}

TEST(InitManager, PlacesCopiesAtEqualStepsAlongThePath) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    int copies;
    std::vector<Vector3> placed;
    std::vector<std::string> logged;
  };
  const Vector3 p(2, 1, -3);
  // The step is the path length divided by the copies, and the first copy stands one step in, not
  // on the start. In the second case 13 / 2 = 6.5: 3 units use up the first segment and 3.5 go
  // into the next, giving (3, 0, 3.5). The last logged value is 10 in both corner cases, which
  // equals the length of the final segment and not the full 20 or 13. A single point has length 0,
  // so the copies share it.
  const Case cases[] = {
      {"a corner on a copy",
       {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}},
       4,
       {{5, 0, 0}, {10, 0, 0}, {10, 0, 5}, {10, 0, 10}},
       {"5", "10", "15", "10"}},
      {"a step across the corner",
       {{0, 0, 0}, {3, 0, 0}, {3, 0, 10}},
       2,
       {{3, 0, 3.5f}, {3, 0, 10}},
       {"6.5", "10"}},
      {"no copies", {{0, 0, 0}, {10, 0, 0}}, 0, {}, {}},
      {"one point: every copy on it", {p}, 3, {p, p, p}, {"0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    Placed got = Place(c.points, c.copies);
    // Stops the test on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(got.copies.size(), c.placed.size());
    for (size_t i = 0; i < c.placed.size(); ++i) {
      SCOPED_TRACE(i);
      engine::Transform* tr = got.copies[i]->transform();
      EXPECT_LT(Vector3::Distance(tr->position(), c.placed[i]), 1e-4f);
      EXPECT_EQ(tr->parent(), nullptr) << "at the top of the scene";
      EXPECT_EQ(tr->rotation(), Quaternion::identity) << "unrotated";
    }
    EXPECT_EQ(got.logged, c.logged);
  }
}

// The path is 0.4 long and takes 7 steps of about 0.057, a value floats cannot hold exactly, so
// the summed distance may miss the end slightly.
TEST(InitManager, NeverReadsADirectionPastTheEndOfThePath) {
  test::TestWorld t;
  // Rounding can put the last copies a hair past the last point: they stay on the last segment.
  Placed got = Place({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0.3f}}, 7);
  ASSERT_EQ(got.copies.size(), 7u);
  EXPECT_LT(Vector3::Distance(got.copies.back()->transform()->position(), Vector3(0.1f, 0, 0.3f)), 1e-4f);
}

// Gives each marker its own place and turn, so a mixed-up pair shows: marker 3 sits at (3, 1.5,
// -3), turned 45 degrees. The returned order is also the child order under the root.
std::vector<GameObject*> Markers(engine::Transform* root, int n) {
  std::vector<GameObject*> out;
  for (int i = 0; i < n; ++i) {
    GameObject* m = GameObject::Create("Marker_" + std::to_string(i), root);
    m->transform()->SetLocalPosition(Vector3(i, 0.5f * i, -i));
    m->transform()->SetLocalEulerAngles(Vector3(0, 15.0f * i, 0));
    out.push_back(m);
  }
  return out;
}

TEST(Tmp, PutsACopyOnEachOfTheFirst23Markers) {
  test::TestWorld t;
  GameObject* root = GameObject::Create("Root");
  // Moved off the origin so that mixing up local and world positions would show in the comparison
  // below.
  root->transform()->SetPosition(Vector3(5, 0, 5));
  std::vector<GameObject*> markers = Markers(root->transform(), 25);
  auto* tmp = root->AddComponent<Tmp>();
  tmp->root = root->transform();
  tmp->grumbo = engine::Prefab("Monster", [] { return GameObject::Create("Monster"); });
  tmp->change();
  // Two markers more than the limit: the last two get no copy, which leaves 25 + 23 = 48 children.
  ASSERT_EQ(root->transform()->childCount(), 25 + 23);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(root->transform()->GetChild(i), markers[i]->transform()) << "markers stay";
  for (int i = 0; i < 23; ++i) {
    SCOPED_TRACE(i);
    // Copies join the same parent after the markers, so the copy for marker i is child 25 + i.
    engine::Transform* copy = root->transform()->GetChild(25 + i);
    EXPECT_EQ(copy->gameObject()->name, "Monster");
    EXPECT_EQ(copy->localPosition(), markers[i]->transform()->localPosition());
    EXPECT_EQ(copy->localRotation(), markers[i]->transform()->localRotation());
  }
}

TEST(Tmp, FewerMarkersCopiesThoseThereAreAndWarns) {
  test::TestWorld t;
  engine::LogCapture log;
  GameObject* root = GameObject::Create("Root");
  Markers(root->transform(), 5);
  auto* tmp = root->AddComponent<Tmp>();
  tmp->root = root->transform();
  tmp->grumbo = engine::Prefab("Monster", [] { return GameObject::Create("Monster"); });
  tmp->change();
  // Five markers and five copies. The copies become children of the root too, so counting them as
  // further markers would carry on past 10.
  EXPECT_EQ(root->transform()->childCount(), 10);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "fewer than 23"));
}

TEST(DressingScene, LinesUpTheQueueAndRingsTheMonsters) {
  test::TestWorld t;
  prototypes::BuildDressingScene();
  t.Frames(2);
  int figures = 0;
  // The queue copies have no parent, so they are looked for among the roots.
  for (GameObject* r : t.world.roots()) figures += r && r->name == "QueueFigure";
  EXPECT_EQ(figures, 14);
  // With one copy per marker and at most 23 copies, 46 children means 23 markers, each with its
  // monster.
  EXPECT_EQ(GameObject::Find("Markers")->transform()->childCount(), 46);
}

}  // namespace
