/*
 * Tests TransformBatch, which takes local rotations and positions for a subtree by index and
 * applies them on Commit. Results are held against two references: the same writes made through
 * the ordinary setters on a twin limb, and the matrix FreshWorld gives for the same transform. A
 * batch is laid out by Reset and stays usable until the hierarchy changes; moving, turning or
 * scaling transforms does not end it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformBatch.h"
#include "support/FreshWorld.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using testkit::FreshWorld;

// Compares the matrix the transform hands out, which may be cached, with FreshWorld's, so a cache
// that missed a move shows as a differing element.
void ExpectFresh(const Transform* t) {
  const Matrix4x4 want = FreshWorld(t);
  const Matrix4x4& got = t->localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-5f) << t->gameObject()->name << " element " << i;
}

// A little limb: top > a > (b > leaf, c), every one offset so that turns show below.
struct Limb {
  Transform* holder;
  Transform* top;
  Transform* a;
  Transform* b;
  Transform* leaf;
  Transform* c;
  // The order is the batch's own depth-first order, so one index names the same node in both: leaf
  // is 3 and c is 4. The tests index by it, so a change here must keep the two in step. The holder
  // is left out because it lies above the batched subtree.
  std::vector<Transform*> all() const { return {top, a, b, leaf, c}; }
};

Limb MakeLimb(const char* name) {
  Limb l;
  l.holder = GameObject::Create(name)->transform();
  l.top = GameObject::Create("top", l.holder)->transform();
  l.a = GameObject::Create("a", l.top)->transform();
  l.b = GameObject::Create("b", l.a)->transform();
  l.leaf = GameObject::Create("leaf", l.b)->transform();
  l.c = GameObject::Create("c", l.a)->transform();
  for (Transform* t : l.all()) t->SetLocalPosition({0.1f, 0.5f, 0.2f});
  l.holder->SetPosition({3, 0, -1});
  return l;
}

}  // namespace

TEST(TransformBatch, LaysOutTheSubtreeDepthFirstAndNoticesHierarchyChanges) {
  test::TestWorld t;
  Limb l = MakeLimb("limb");
  TransformBatch batch;
  // A batch that was never Reset has no layout and so is not current.
  EXPECT_FALSE(batch.current());
  batch.Reset(l.top);
  ASSERT_TRUE(batch.current());
  ASSERT_EQ(batch.size(), 5);
  const std::vector<Transform*> order = {l.top, l.a, l.b, l.leaf, l.c};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(batch.at(i), order[static_cast<std::size_t>(i)]);
  EXPECT_EQ(batch.IndexOf(l.holder), -1);

  // The entries run in order on one limb and their effects add up: the first hangs a child on the
  // leaf, so it must come before the one that destroys the leaf. The last touches only an
  // unrelated tree, yet it too must end the batch, so any hierarchy change counts.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a child added", [&] { GameObject::Create("new", l.leaf); }},
      {"a child moved elsewhere", [&] { l.c->SetParent(l.holder); }},
      {"an object destroyed", [&] { DestroyImmediate(l.leaf->gameObject()); }},
      {"a change in another tree", [&] { GameObject::Create("x", GameObject::Create("y")->transform()); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // Each change leaves the batch out of date, so it is laid out afresh before the next one.
    batch.Reset(l.top);
    ASSERT_TRUE(batch.current());
    change();
    EXPECT_FALSE(batch.current());
  }
  batch.Reset(nullptr);
  EXPECT_FALSE(batch.current());
}

// The same writes through a batch and through the setters, on two copies of a limb, read the
// same: local values, versions that grew, hasChanged and fresh world matrices, whatever was
// read or stale before.
TEST(TransformBatch, WritesReadAsTheSettersOneByOne) {
  test::TestWorld t;
  struct Write {
    int node;  // in top, a, b, leaf, c order
    bool rotation;
  };
  struct Case {
    const char* what;
    std::vector<Write> writes;
    bool readFirst;  // the matrices read (clean) before the writes
    bool leafVersionRead;  // only the leaf's version read: its matrix stale, its version clean
  };
  const std::vector<Case> cases = {
      {"the top turned, all read", {{0, true}}, true, false},
      {"the top turned and moved, then a leaf", {{0, true}, {0, false}, {3, true}}, true, false},
      {"a leaf, then its grandparent", {{3, true}, {1, true}}, true, false},
      {"siblings' subtrees", {{2, true}, {4, false}}, true, false},
      {"nothing read since the last change", {{1, true}, {0, true}}, false, false},
      {"only a version read below", {{0, true}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limb byBatch = MakeLimb("batch");
    Limb bySetters = MakeLimb("setters");
    TransformBatch batch;
    batch.Reset(byBatch.top);
    // Both limbs are brought to the same cache state, since the reads decide which matrices and
    // versions are clean when the writes arrive. hasChanged is cleared because building the limbs
    // may have set it.
    for (Limb* l : {&byBatch, &bySetters}) {
      if (c.readFirst)
        for (Transform* x : l->all()) x->localToWorldMatrix();
      if (c.leafVersionRead) l->leaf->version();
      for (Transform* x : l->all()) x->hasChanged = false;
    }
    std::vector<unsigned> before;
    for (Transform* x : byBatch.all()) before.push_back(x->version());
    for (std::size_t k = 0; k < c.writes.size(); ++k) {
      const Write& w = c.writes[k];
      // The angle and the height grow with k (10, 20, 30 degrees), so a write that lands on the
      // wrong node or is lost gives a different value.
      const Quaternion q = Quaternion::Euler(10.0f * static_cast<float>(k + 1), 25, -5);
      const Vector3 p(0.3f, 0.2f * static_cast<float>(k + 1), -0.4f);
      Transform* s = bySetters.all()[static_cast<std::size_t>(w.node)];
      if (w.rotation) {
        batch.SetLocalRotation(w.node, q);
        s->SetLocalRotation(q);
      } else {
        batch.SetLocalPosition(w.node, p);
        s->SetLocalPosition(p);
      }
    }
    batch.Commit();
    for (std::size_t i = 0; i < 5; ++i) {
      Transform* x = byBatch.all()[i];
      Transform* y = bySetters.all()[i];
      SCOPED_TRACE(x->gameObject()->name);
      // A write flags only its own node as changed, but raises the version of that node and
      // everything under it. For writes to leaf and then a, hasChanged is set on those two, while
      // the versions of a, b, leaf and c grow and top's stays.
      bool written = false, below = false;
      for (const Write& w : c.writes) {
        written = written || w.node == static_cast<int>(i);
        below = below || x->IsChildOf(byBatch.all()[static_cast<std::size_t>(w.node)]);
      }
      EXPECT_EQ(x->hasChanged, y->hasChanged);
      EXPECT_EQ(x->hasChanged, written);
      EXPECT_EQ(x->version() > before[i], below);
      EXPECT_EQ(x->localRotation(), y->localRotation());
      EXPECT_EQ(x->localPosition(), y->localPosition());
      ExpectFresh(x);
    }
    // The same again after the reads: a second batch reaches the cleaned matrices too.
    batch.SetLocalRotation(0, Quaternion::Euler(0, 0, 33));
    // No Reset is needed in between, as writes leave the hierarchy, and so the layout, as it was.
    batch.Commit();
    for (Transform* x : byBatch.all()) ExpectFresh(x);
  }
}

// What moves after a batch (a parent above it, a setter inside it) still reaches every world
// matrix below.
TEST(TransformBatch, MovesAfterACommitStillReachTheSubtree) {
  test::TestWorld t;
  Limb l = MakeLimb("limb");
  TransformBatch batch;
  batch.Reset(l.top);
  // One layout serves all three frames, so each later Commit also has to work on top of the
  // holder's move and b's scale from the frame before.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    batch.SetLocalRotation(1, Quaternion::Euler(0, 30.0f * static_cast<float>(frame + 1), 0));
    batch.Commit();
    for (Transform* x : l.all()) ExpectFresh(x);
    // Read before the holder moves, so the check below sees growth caused by that move alone.
    unsigned v = l.leaf->version();
    // The holder is outside the batch, so its move reaches the subtree only through the
    // transforms' own checks, not through a Commit.
    l.holder->SetPosition({static_cast<float>(frame), 1, 2});
    EXPECT_GT(l.leaf->version(), v);
    for (Transform* x : l.all()) ExpectFresh(x);
    // The scale differs each frame (2, 3, 4), so every pass makes a real change. The leaf must
    // follow it; c, beside b, must not be disturbed.
    l.b->SetLocalScale({1, 2.0f + static_cast<float>(frame), 1});
    ExpectFresh(l.leaf);
    ExpectFresh(l.c);
  }
}
