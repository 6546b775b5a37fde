/*
 * Sends rays, sphere casts and overlap queries into small collider scenes and checks what is
 * found, at what distance, and what layer masks and trigger rules leave out. Many tests query
 * straight after building, moving or disabling an object, with no frame in between, so the queries
 * themselves must see the latest state. The remaining tests cover layer names and how contacts end
 * when a scene is loaded again.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// A row of boxes along +z: a solid one at z = 5 (layer 8), a trigger at z = 3 (layer 9),
// a solid one at z = 8 on the ignore-raycast layer.
struct Row {
  // The boxes are 1 deep, so a ray from the origin meets them half a unit before their centres:
  // the trigger at 2.5, the solid one at 4.5 and the hidden one at 7.5. A Row needs a live
  // TestWorld before it is built.
  GameObject* solid;
  GameObject* trigger;
  GameObject* hidden;
  Row() {
    solid = test::Box("Solid", Vector3(0, 0, 5), Vector3::one);
    solid->layer = 8;
    trigger = test::Box("Trigger", Vector3(0, 0, 3), Vector3::one);
    trigger->GetComponent<Collider>()->SetIsTrigger(true);
    trigger->layer = 9;
    hidden = test::Box("Hidden", Vector3(0, 0, 8), Vector3::one);
    hidden->layer = 2;
  }
};

struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction q;
  bool globalHitsTriggers;
  const char* expected;  // nullptr: no hit
  float distance;
};

class RaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, NearestHitHonoursMaskAndTriggers) {
  const RayCase& c = GetParam();
  test::TestWorld t;
  Row row;
  // Applied in every case, because UseGlobal takes its answer from this setting while Ignore and
  // Collide override it.
  Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
  RaycastHit hit;
  bool any = Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, c.mask, c.q);
  if (!c.expected) {
    EXPECT_FALSE(any);
    return;
  }
  ASSERT_TRUE(any);
  EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // The ray starts at the origin and runs along +z, so the z of the hit point equals the distance,
  // and the face it meets points back along -z.
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_EQ(hit.transform, hit.collider->transform());
}

using Q = QueryTriggerInteraction;
// The first four cases share one mask and vary the trigger rule against the global setting: the
// trigger at 2.5 is hit only when the rule in force allows it, otherwise the ray goes on to the
// solid box at 4.5. The others vary the mask. Taking layers 8 and 9 out of AllLayers, for example,
// leaves the hidden box on layer 2 as the first hit.
INSTANTIATE_TEST_SUITE_P(
    Queries, RaycastCases,
    ::testing::Values(RayCase{"DefaultHitsTriggers", Physics::DefaultRaycastLayers, Q::UseGlobal, true, "Trigger", 2.5f},
                      RayCase{"IgnoreSkipsTriggers", Physics::DefaultRaycastLayers, Q::Ignore, true, "Solid", 4.5f},
                      RayCase{"GlobalOffSkipsTriggers", Physics::DefaultRaycastLayers, Q::UseGlobal, false, "Solid", 4.5f},
                      RayCase{"CollideOverridesGlobal", Physics::DefaultRaycastLayers, Q::Collide, false, "Trigger", 2.5f},
                      RayCase{"MaskSkipsTriggerLayer", 1 << 8, Q::Collide, true, "Solid", 4.5f},
                      RayCase{"IgnoreRaycastLayerOnlyByName", 1 << 2, Q::UseGlobal, true, "Hidden", 7.5f},
                      RayCase{"AllLayersReachesHidden", Physics::AllLayers & ~(1 << 8) & ~(1 << 9), Q::UseGlobal,
                              true, "Hidden", 7.5f},
                      RayCase{"NothingOnMask", 1 << 20, Q::UseGlobal, true, nullptr, 0}),
    [](const ::testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

TEST(Queries, RaycastRespectsMaxDistanceAndInfiniteReachesFar) {
  test::TestWorld t;
  test::Box("Far", Vector3(0, 0, 5000), Vector3(10, 10, 1));
  // The box is far beyond the 100 allowed here; the next call gives no distance and has to reach
  // it.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 100.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
  // The near face is at 5000 - 0.5. The tolerance is wider than for near hits because float
  // rounding grows with distance.
  EXPECT_NEAR(hit.distance, 4999.5f, 0.05f);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back, hit));
  // A zero direction describes no line, so it must report a miss rather than an arbitrary hit.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
}

TEST(Queries, RaycastAllGivesEachColliderOnceNearestFirst) {
  test::TestWorld t;
  Row row;
  // Created last but nearest, with its face at 1.5 - 0.1 = 1.4, so the wall shows that the order
  // comes from distance and not from creation.
  test::Box("Wall", Vector3(0, 0, 1.5f), Vector3(3, 3, 0.2f));
  auto hits = Physics::RaycastAll(Vector3::zero, Vector3::forward);
  // Three and not four: the default mask leaves out the hidden box.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject()->name, "Wall");
  EXPECT_EQ(hits[1].collider->gameObject()->name, "Trigger");
  EXPECT_EQ(hits[2].collider->gameObject()->name, "Solid");
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore)
                .size(),
            2u);
}

TEST(Queries, HitsOnAChildColliderNameTheBodyAndItsTransform) {
  test::TestWorld t;
  auto* root = GameObject::Create("Root");
  root->transform()->SetPosition(Vector3(0, 0, 4));
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  // The arm has no Rigidbody of its own, so its collider becomes part of the root's body. A hit
  // then names the arm's collider but the root's body and transform.
  auto* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(root->transform(), false);
  arm->transform()->SetLocalPosition(Vector3(2, 0, 0));
  auto* box = arm->AddComponent<BoxCollider>();
  // This sphere reaches only 0.25 from x = 0, well clear of the ray at x = 2.
  root->AddComponent<SphereCollider>()->SetRadius(0.25f);
  RaycastHit hit;
  // The arm stands at (2, 0, 4) in the world, so its near face is at z = 3.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, 0), Vector3::forward, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform, root->transform());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST(Queries, SeeTransformsMovedThisFrame) {
  test::TestWorld t;
  GameObject* box = test::Box("Box", Vector3(0, 0, 5), Vector3::one);
  t.Frames(2);
  // No frame runs after the move. The old place must be empty and the new one filled for the very
  // next query.
  box->transform()->SetPosition(Vector3(10, 0, 5));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
  EXPECT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3::forward));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(10, 0, 5), 0.1f).size(), 1u);
}

TEST(Queries, QueriesInARowSeeEachMoveMadeBetweenThem) {
  test::TestWorld t;
  GameObject* box = test::Box("Box", Vector3(0, 0, 5), Vector3::one);
  GameObject* pad = test::Box("Pad", Vector3(0, 0, -5), Vector3::one);
  auto* kinematic = pad->AddComponent<Rigidbody>();
  kinematic->SetIsKinematic(true);
  t.Frames(2);
  // Asked twice so that the second query runs with nothing changed, before the moves below put the
  // same question to a changed scene.
  EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
  EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));  // nothing moved: the same answer
  box->transform()->SetPosition(Vector3(10, 0, 5));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
  EXPECT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3::forward));
  // A kinematic body's target moves its Bullet body before the step, its transform after it.
  EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::back));
  // Again no frame follows, so the queries have to go by the body's new place while the pad's
  // transform still gives the old one.
  kinematic->MovePosition(Vector3(20, 0, -5));
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back));
  EXPECT_TRUE(Physics::Raycast(Vector3(20, 0, 0), Vector3::back));
}

TEST(Queries, SphereCastStopsWhereTheSphereTouches) {
  test::TestWorld t;
  // The wall spans x from 0.3 to 1.3 and its near face is at z = 4.5.
  test::Box("Wall", Vector3(0.8f, 0, 5), Vector3(1, 4, 1));
  RaycastHit hit;
  // A thin ray passes beside the wall; a sphere of radius 0.5 does not.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 10.0f));
  // The sphere meets the wall's edge at x = 0.3, not its face. The centre is then sqrt(0.5^2 -
  // 0.3^2) = 0.4 before the face, at a distance of 4.1.
  ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 10.0f));
  EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
  EXPECT_GT(hit.distance, 3.5f);
  EXPECT_LT(hit.distance, 4.5f);
  // A reach of 3 ends before the touching distance of 4.1.
  EXPECT_FALSE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 3.0f));
}

TEST(Queries, OverlapSphereFindsTouchingCollidersInCreationOrder) {
  test::TestWorld t;
  // Three objects come within 1 of the origin: A and B with faces 0.5 away, and C with its lowest
  // point at 1.2 - 0.5 = 0.7. Far starts at x = 8.5.
  GameObject* a = test::Box("A", Vector3(1, 0, 0), Vector3::one);
  GameObject* far = test::Box("Far", Vector3(9, 0, 0), Vector3::one);
  // Made after Far, so the expected order also shows that an object outside the sphere leaves no
  // gap in the results.
  GameObject* b = test::Box("B", Vector3(-1, 0, 0), Vector3::one);
  b->GetComponent<Collider>()->SetIsTrigger(true);
  GameObject* c = test::Ball("C", Vector3(0, 1.2f, 0), 0.5f);
  c->layer = 8;
  (void)far;
  auto all = Physics::OverlapSphere(Vector3::zero, 1.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->gameObject(), a);
  EXPECT_EQ(all[1]->gameObject(), b);
  EXPECT_EQ(all[2]->gameObject(), c);
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.0f, 1 << 8).size(), 1u);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(9, 0, 0), 0.1f));
  // This sphere covers x from 4.5 to 5.5, between A, which ends at 1.5, and Far.
  EXPECT_FALSE(Physics::CheckSphere(Vector3(5, 0, 0), 0.5f));
  // Stopping at the first find still skips what the mask or the trigger rule leaves out.
  const struct {
    // Each pair goes to both CheckSphere and OverlapSphere, which must agree on whether anything
    // is there. B is still on layer 0 at this point, so the mask 1 << 9 finds nothing.
    int mask;
    QueryTriggerInteraction triggers;
  } checks[] = {{Physics::AllLayers, QueryTriggerInteraction::UseGlobal}, {Physics::AllLayers, QueryTriggerInteraction::Ignore},
                {1 << 8, QueryTriggerInteraction::UseGlobal}, {1 << 9, QueryTriggerInteraction::Collide},
                {1, QueryTriggerInteraction::Ignore}};
  for (const auto& k : checks)
    EXPECT_EQ(Physics::CheckSphere(Vector3::zero, 1.0f, k.mask, k.triggers),
              !Physics::OverlapSphere(Vector3::zero, 1.0f, k.mask, k.triggers).empty())
        << k.mask;
  // Puts the trigger alone on layer 9, so the answer now depends on the trigger rule and no longer
  // on the mask.
  b->layer = 9;
  EXPECT_FALSE(Physics::CheckSphere(Vector3::zero, 1.0f, 1 << 9, QueryTriggerInteraction::Ignore)) << "only a trigger there";
  EXPECT_TRUE(Physics::CheckSphere(Vector3::zero, 1.0f, 1 << 9, QueryTriggerInteraction::Collide));
  // The second argument is a half size: x runs from 0.4 to 9.6, which takes in A and Far. B ends
  // at -0.5, and C stays above the thin box.
  EXPECT_EQ(Physics::OverlapBox(Vector3(5, 0, 0), Vector3(4.6f, 0.1f, 0.1f)).size(), 2u);
}

TEST(Queries, DisabledCollidersAreNotFound) {
  test::TestWorld t;
  GameObject* a = test::Box("A", Vector3(0, 0, 3), Vector3::one);
  a->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
  // Enabling it again must bring the collider back at once, with no frame in between.
  a->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
  // The collider itself is enabled here; its inactive object is what hides it.
  a->SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 3), 1).empty());
}

TEST(Queries, MeshCollidersAreHitOnTheirTriangles) {
  test::TestWorld t;
  auto* go = GameObject::Create("Ramp");
  auto* mesh = go->AddComponent<MeshCollider>();
  // A square in the y = 0 plane from (-1, -1) to (1, 1) in x and z.
  mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  go->transform()->SetPosition(Vector3(0, 1, 0));
  RaycastHit hit;
  // At (0.5, 0.5) the ray falls on the diagonal shared by the two triangles, so this also shows
  // that there is no gap along the seam. From y = 5 down to the mesh at y = 1 is 4.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  EXPECT_EQ(hit.collider, mesh);
  // The square ends at x = 1, so 1.5 passes beside it.
  EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 5, 0), Vector3::down));
}

// Tiles of the same points share their triangles: each is still hit where it stands, at its
// own scale, and one going away leaves the others whole.
TEST(Queries, MeshCollidersOfTheSamePointsEachStandWhereTheyAre) {
  test::TestWorld t;
  const std::vector<Vector3> square{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
  std::vector<MeshCollider*> tiles;
  for (int i = 0; i < 3; ++i) {
    auto* go = GameObject::Create("Tile");
    // Tiles stand 4 apart and each is 1 higher than the last, so both the collider and the
    // distance, 5, 4 and then 3, tell which one was hit.
    go->transform()->SetPosition(Vector3(4.0f * i, static_cast<float>(i), 0));
    // Scaling x and z by 2 makes the last tile reach 2 from its centre instead of 1, from the same
    // points.
    if (i == 2) go->transform()->SetLocalScale(Vector3(2, 1, 2));
    tiles.push_back(go->AddComponent<MeshCollider>());
    tiles.back()->SetMesh(square, triangles);
  }
  RaycastHit hit;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Physics::Raycast(Vector3(4.0f * i + 0.5f, 5, 0.5f), Vector3::down, hit)) << i;
    EXPECT_EQ(hit.collider, tiles[i]);
    EXPECT_NEAR(hit.distance, 5.0f - i, 1e-3f);
  }
  // Only the scaled one reaches 1.5 from its centre.
  EXPECT_FALSE(Physics::Raycast(Vector3(4 + 1.5f, 5, 0), Vector3::down));
  EXPECT_TRUE(Physics::Raycast(Vector3(8 + 1.5f, 5, 0), Vector3::down));
  // Removing the first tile must empty its own place and leave its neighbour as it was.
  DestroyImmediate(tiles[0]->gameObject());
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5, 0.5f), Vector3::down));
  ASSERT_TRUE(Physics::Raycast(Vector3(4.5f, 5, 0.5f), Vector3::down, hit));
  EXPECT_EQ(hit.collider, tiles[1]);
  // A new tile of the same points after the first ones went away.
  DestroyImmediate(tiles[1]->gameObject());
  auto* late = GameObject::Create("Late");
  late->transform()->SetPosition(Vector3(0, 0, 10));
  auto* lateTile = late->AddComponent<MeshCollider>();
  // The scaled tile is still standing, so the new one is made from points that another collider is
  // using.
  lateTile->SetMesh(square, triangles);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5, 10.5f), Vector3::down, hit));
  EXPECT_EQ(hit.collider, lateTile);
}

TEST(Queries, AKinematicBodysMeshIsHitOnItsTrianglesAMovingOnesOnItsHull) {
  test::TestWorld t;
  auto* go = GameObject::Create("Vee");
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetIsKinematic(true);
  auto* mesh = go->AddComponent<MeshCollider>();
  // Two flat arms meeting at the origin, a gap between their tips: a concave "V" seen from above.
  mesh->SetMesh({{0, 0, 0}, {-2, 0, 2}, {-1, 0, 2}, {0, 0, 0}, {1, 0, 2}, {2, 0, 2}}, {0, 1, 2, 3, 4, 5});
  // At z = 1.8 the left arm covers x from -1.8 to -0.9 and the right one from 0.9 to 1.8, so x = 0
  // is in the open. The hull spans the whole width from -1.8 to 1.8.
  const Vector3 gap(0, 5, 1.8f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-1.3f, 5, 1.8f), Vector3::down, hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_FALSE(Physics::Raycast(gap, Vector3::down)) << "kinematic: the gap between the arms is open";
  // Moving by itself, the body needs a convex shape: the hull closes the gap.
  body->SetIsKinematic(false);
  EXPECT_TRUE(Physics::Raycast(gap, Vector3::down));
  // Going back to kinematic must bring the triangles back, without the mesh being set again.
  body->SetIsKinematic(true);
  EXPECT_FALSE(Physics::Raycast(gap, Vector3::down));
}

TEST(Queries, Physics2DCastsInTheXYPlane) {
  test::TestWorld t;
  test::Box("Wall", Vector3(4, 1, 0), Vector3(1, 1, 1));
  // The wall covers x from 3.5 to 4.5 and y from 0.5 to 1.5. A ray at y = 1 meets its side at 3.5,
  // while the one at y = 3 passes above.
  RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 1), Vector2(1, 0));
  // The hit converts to bool to say whether anything was found, so it is checked before its fields
  // are read.
  ASSERT_TRUE(static_cast<bool>(hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
  EXPECT_FALSE(static_cast<bool>(Physics2D::Raycast(Vector2(0, 3), Vector2(1, 0))));
}

TEST(Queries, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  // An unknown name gives -1, which must not be used as a shift count for a mask.
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  Layers::Set(24, "Bot");
  Layers::Set(9, "CharacterNoPlay");
  EXPECT_EQ(LayerMask::LayerToName(24), "Bot");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // A name without a layer adds no bit, so "Missing" leaves the mask with bits 0 and 24 alone.
  EXPECT_EQ(LayerMask::GetMask("Default", "Bot", "Missing"), (1 << 0) | (1 << 24));
  EXPECT_EQ(LayerMask::GetMask(), 0);
  // The names are set through static calls with no world around them, so they are taken back here
  // to keep them from reaching other tests.
  Layers::Set(24, "");
  Layers::Set(9, "");
  EXPECT_EQ(LayerMask::NameToLayer("Bot"), -1);
}

}  // namespace

namespace {

TEST(Queries, AChildColliderMovedOnItsBodyIsFoundWhereItNowIs) {
  test::TestWorld t;
  auto* root = GameObject::Create("Root");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // The root's own sphere stays within 0.2 of x = 0, away from the rays at x = 1 and x = -1.
  root->AddComponent<SphereCollider>()->SetRadius(0.2f);
  auto* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(root->transform(), false);
  hand->transform()->SetLocalPosition(Vector3(1, 0, 0));
  hand->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
  // Lets the body take in the hand at its first offset, so the move below has to change a shape
  // already in use.
  t.Frames(2);
  EXPECT_TRUE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down));
  // The root stays still; only the child's offset changes. A check for movement of the body alone
  // would miss it.
  hand->transform()->SetLocalPosition(Vector3(-1, 0, 0));  // animated
  t.Frames(2);
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-1, 5, 0), Vector3::down, hit));
  EXPECT_EQ(hit.collider->gameObject(), hand);
}

class Noisy : public Behaviour {
 public:
  // Static, because loading the scene again replaces the components, and the count has to outlive
  // them. It sums the exits of both the zone and the ball.
  static inline int exits = 0;
  void OnTriggerExit(Collider*) override { ++exits; }
};

TEST(Queries, SceneLoadsEndContactsWithoutCallbacks) {
  SceneRegistry::Register("PhysicsTestScene", 900, [] {
    auto* zone = test::Box("Zone", Vector3::zero, Vector3(4, 4, 4));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<Noisy>();
    auto* ball = test::Ball("Ball", Vector3::zero);
    // Without gravity the ball stays inside the zone, so no exit comes from it falling out.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->AddComponent<Noisy>();
  });
  test::TestWorld t;
  t.world.LoadSceneNow("PhysicsTestScene");
  // Gives the overlap time to begin; without a running contact, the second load would have nothing
  // to end.
  t.Frames(3);
  // Clears the shared count so that the checks cover the second load alone.
  Noisy::exits = 0;
  t.world.LoadSceneNow("PhysicsTestScene");
  EXPECT_EQ(Noisy::exits, 0);
  // More frames show that the exits are not merely put off until the next steps.
  t.Frames(3);
  EXPECT_EQ(Noisy::exits, 0);
}

}  // namespace
