#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/FreshWorld.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldPoseComposesThroughRotatedScaledParents) {
  test::TestWorld t;
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalEulerAngles({0, 90, 0});  // forward turns to +X
  a->SetLocalScale({2, 2, 2});
  Transform* b = GameObject::Create("b", a)->transform();
  b->SetLocalPosition({0, 0, 1});
  ExpectNear(b->position(), {12, 0, 0});
  ExpectNear(b->forward(), {1, 0, 0});
  ExpectNear(b->lossyScale(), {2, 2, 2});
  Vector3 p{3, -4, 5};
  ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  test::TestWorld t;
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({5, 5, 5});
  parent->SetEulerAngles({0, 45, 0});
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({1, 2, 3});
  c->SetParent(parent);
  ExpectNear(c->position(), {1, 2, 3});
  Transform* d = GameObject::Create("d")->transform();
  d->SetLocalPosition({1, 0, 0});
  d->SetParent(parent, false);
  ExpectNear(d->localPosition(), {1, 0, 0});
  c->SetParent(nullptr);
  ExpectNear(c->position(), {1, 2, 3});
  EXPECT_EQ(parent->childCount(), 1);
}

TEST(TransformTest, SiblingOrderAndCycles) {
  test::TestWorld t;
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  Transform* c = GameObject::Create("c", root)->transform();
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(root->GetChild(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(c->GetSiblingIndex(), 0);
  root->SetParent(a);  // would make a cycle: refused
  EXPECT_EQ(root->parent(), nullptr);
  unsigned before = a->version();
  a->SetParent(b);
  EXPECT_NE(a->version(), before);
}

namespace {
using testkit::FreshWorld;
void ExpectSameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << "element " << i;
}
}  // namespace

// The world matrix and version are cached; every way a transform or one of its parents can
// move must reach the cached values of the whole subtree, also after they were read.
TEST(TransformTest, CachedWorldMatrixAndVersionFollowEveryMove) {
  test::TestWorld t;
  Transform* root = GameObject::Create("root")->transform();
  Transform* mid = GameObject::Create("mid", root)->transform();
  Transform* leaf = GameObject::Create("leaf", mid)->transform();
  Transform* other = GameObject::Create("other")->transform();
  leaf->SetLocalPosition({0, 1, 0});
  mid->SetLocalPosition({0, 0, 2});
  other->SetPosition({-3, 0, 0});
  other->SetEulerAngles({0, 30, 0});

  struct Move {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Move> moves = {
      {"root moved", [&] { root->SetLocalPosition({4, 0, 0}); }},
      {"root turned", [&] { root->SetLocalEulerAngles({0, 90, 0}); }},
      {"root scaled", [&] { root->SetLocalScale({2, 1, 3}); }},
      {"mid turned", [&] { mid->Rotate(Vector3(10, 0, 0)); }},
      {"leaf moved in world", [&] { leaf->SetPosition({1, 1, 1}); }},
      {"mid reparented keeping pose", [&] { mid->SetParent(other); }},
      {"mid reparented as is", [&] { mid->SetParent(root, false); }},
      {"mid taken to the root", [&] { mid->SetParent(nullptr); }},
      {"mid under other again", [&] { mid->SetParent(other, false); }},
      {"other moved", [&] { other->Translate(Vector3(0, 2, 0), Space::World); }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    unsigned before = leaf->version();
    ExpectSameMatrix(leaf->localToWorldMatrix(), FreshWorld(leaf));  // read: now cached
    m.apply();
    EXPECT_GT(leaf->version(), before);
    ExpectSameMatrix(leaf->localToWorldMatrix(), FreshWorld(leaf));
    ExpectSameMatrix(mid->localToWorldMatrix(), FreshWorld(mid));
    Vector3 fromMatrix = leaf->localToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, 0));
    ExpectNear(fromMatrix, leaf->position());
  }
  // A read changes nothing: the version stands until something moves.
  unsigned v = leaf->version();
  leaf->localToWorldMatrix();
  EXPECT_EQ(leaf->version(), v);
  // A move elsewhere leaves this chain's version alone.
  GameObject::Create("elsewhere")->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(leaf->version(), v);
}

// The cached values are checked when read: whatever was read, and in whatever order, since the
// last change (a sibling, a parent, only a version), every read after a change anywhere up the
// chain gives the new values. A shadow of the stamps says what each version must be: the
// largest stamp up the chain, a stamp being the change count right after a transform changed.
TEST(TransformTest, CachedValuesFollowChangesWhateverWasReadBefore) {
  test::TestWorld t;
  const char* names[] = {"r1", "a", "b", "c", "d", "r2", "e", "f"};
  const int parents[] = {-1, 0, 1, 2, 1, -1, 5, 6};
  std::vector<Transform*> n;
  std::vector<unsigned> stamp;
  for (int i = 0; i < 8; ++i) {
    n.push_back(GameObject::Create(names[i], parents[i] < 0 ? nullptr : n[static_cast<std::size_t>(parents[i])])->transform());
    n.back()->SetLocalPosition({0.2f * static_cast<float>(i), 0.5f, -0.3f});
    stamp.push_back(Transform::changeCount());
  }
  auto index = [&](const Transform* x) {
    for (std::size_t i = 0; i < n.size(); ++i)
      if (n[i] == x) return i;
    return n.size();
  };
  auto expectedVersion = [&](const Transform* x) {
    unsigned v = 0;
    for (; x; x = x->parent()) v = std::max(v, stamp[index(x)]);
    return v;
  };
  unsigned seed = 12345;
  auto next = [&](unsigned k) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % k;
  };
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    Transform* x = n[next(8)];
    const float f = static_cast<float>(next(100)) * 0.05f - 2.5f;
    switch (next(8)) {
      case 0: x->SetLocalPosition({f, 1 - f, 0.5f}); break;
      case 1: x->SetLocalRotation(Quaternion::Euler(20 * f, 35, -10 * f)); break;
      case 2: x->SetLocalScale({1 + 0.1f * f, 1, 0.8f}); break;
      case 3: x->SetPosition({f, 0, 2 * f}); break;
      case 4: {
        const std::size_t pi = next(9);
        Transform* p = pi < 8 ? n[pi] : nullptr;
        Transform* was = x->parent();
        x->SetParent(p, next(2) == 0);
        if (x->parent() == was) continue;  // the same parent, or a cycle refused: no change
        break;
      }
      case 5:
      case 6:
        ExpectSameMatrix(x->localToWorldMatrix(), FreshWorld(x));
        continue;
      default:
        EXPECT_EQ(x->version(), expectedVersion(x));
        continue;
    }
    stamp[index(x)] = Transform::changeCount();
  }
  for (Transform* x : n) {
    ExpectSameMatrix(x->localToWorldMatrix(), FreshWorld(x));
    EXPECT_EQ(x->version(), expectedVersion(x));
  }
}

// A transform made after others moved, and one added below a parent whose matrix was read,
// make their own matrices at the first read.
TEST(TransformTest, NewTransformsMakeTheirMatricesAtTheFirstRead) {
  test::TestWorld t;
  Transform* root = GameObject::Create("root")->transform();
  root->SetPosition({1, 2, 3});
  root->SetEulerAngles({0, 40, 0});
  root->localToWorldMatrix();
  Transform* child = GameObject::Create("child", root)->transform();
  ExpectSameMatrix(child->localToWorldMatrix(), FreshWorld(child));
  Transform* loose = GameObject::Create("loose")->transform();
  ExpectSameMatrix(loose->localToWorldMatrix(), FreshWorld(loose));
  Transform* adopted = GameObject::Create("adopted")->transform();
  adopted->SetLocalPosition({0, 1, 0});
  adopted->localToWorldMatrix();
  adopted->SetParent(child, false);
  ExpectSameMatrix(adopted->localToWorldMatrix(), FreshWorld(adopted));
}
