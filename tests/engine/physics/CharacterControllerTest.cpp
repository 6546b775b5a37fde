/*
 * Walks a capsule controller over small worlds built from boxes and checks where its feet end up,
 * whether it is grounded and which collision flags it raised. Each terrain row supplies a build
 * function, a velocity and a duration; a temporary behaviour calls SimpleMove from Update while
 * another gathers the flags in LateUpdate, once that frame's move is done. The other tests call
 * Move by hand or treat the controller as a collider that rays, triggers and falling balls can
 * meet.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// A capsule 2 high, radius 0.5, standing on the floor at the origin (its object at the feet).
CharacterController* Walker(const Vector3& feet = Vector3::zero) {
  auto* go = GameObject::Create("Walker");
  go->transform()->SetPosition(feet);
  auto* cc = go->AddComponent<CharacterController>();
  // Half the height, so the capsule's bottom sits at the object's origin and its y compares
  // directly with the floor.
  cc->SetCenter(Vector3(0, 1, 0));
  return cc;
}

// Walks along dir at speed for seconds with SimpleMove, one call per frame.
void Walk(test::TestWorld& t, CharacterController* cc, const Vector3& velocity, double seconds) {
  class Driver : public Behaviour {
   public:
    CharacterController* cc = nullptr;
    Vector3 v;
    void Update() override { cc->SimpleMove(v); }
  };
  auto* d = cc->gameObject()->AddComponent<Driver>();
  d->cc = cc;
  d->v = velocity;
  t.Seconds(seconds);
  DestroyImmediate(d);
}

struct TerrainCase {
  const char* name;
  void (*build)();
  Vector3 velocity;
  double seconds;
  // Expected outcome.
  float minX, maxX;   // where the feet end up along x
  float minY, maxY;
  bool grounded;
  int flagsSeen;      // a flag the walk must have set at some point (0: none asked)
};

void Floor() { test::Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }

// The near face is at x = 2.5, so a capsule of radius 0.5 must stop with its centre just short of
// 2.
void Wall() {
  Floor();
  test::Box("Wall", Vector3(3, 1.5f, 0), Vector3(1, 3, 10));
}

// The step starts at x = 2 with its top at 0.25; 3 units a second for 2 seconds ends at x = 6, on
// top of it.
void LowStep() {
  Floor();
  test::Box("Step", Vector3(5, 0.125f, 0), Vector3(6, 0.25f, 10));
}

void HighStep() {
  Floor();
  test::Box("Step", Vector3(5, 0.3f, 0), Vector3(6, 0.6f, 10));
}

void Slope(float degrees) {
  Floor();
  // A ramp rising towards +x from x = 1.
  auto* ramp = test::Box("Ramp", Vector3::zero, Vector3(20, 1, 10));
  float a = degrees * Mathf::Deg2Rad;
  ramp->transform()->SetEulerAngles(Vector3(0, 0, degrees));
  // Puts the lower edge of the top face at (1, 0): the centre lies 10 along the slope from there
  // and 0.5 under the surface. At 20 degrees the ground at x = 4 is then 3 * tan(20) = 1.09 high,
  // inside the row's 1.0 to 1.2.
  ramp->transform()->SetPosition(Vector3(1 + 10 * std::cos(a) + 0.5f * std::sin(a), 10 * std::sin(a) - 0.5f * std::cos(a), 0));
}

// Ends at x = 0, right under the walker's start, with no floor beyond it.
void Ledge() { test::Box("Ledge", Vector3(-5, -0.5f, 0), Vector3(10, 1, 10)); }

class Terrain : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(Terrain, WalkingEndsWhereTheGroundAllows) {
  const TerrainCase& c = GetParam();
  test::TestWorld t;
  c.build();
  CharacterController* cc = Walker();
  int seen = 0;
  class Watch : public Behaviour {
   public:
    CharacterController* cc = nullptr;
    int* seen = nullptr;
    // Gathered by OR, because a touch midway may be gone by the last frame.
    void LateUpdate() override { *seen |= cc->collisionFlags(); }
  };
  auto* w = cc->gameObject()->AddComponent<Watch>();
  w->cc = cc;
  w->seen = &seen;
  Walk(t, cc, c.velocity, c.seconds);
  Vector3 p = cc->transform()->position();
  EXPECT_GE(p.x, c.minX);
  EXPECT_LE(p.x, c.maxX);
  EXPECT_GE(p.y, c.minY);
  EXPECT_LE(p.y, c.maxY);
  EXPECT_EQ(cc->isGrounded(), c.grounded);
  // A row with 0 skips this, since seen & 0 could not be true.
  if (c.flagsSeen) {
    EXPECT_TRUE(seen & c.flagsSeen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CharacterController, Terrain,
    ::testing::Values(
        TerrainCase{"FlatFloor", Floor, Vector3(3, 0, 0), 1.0, 2.9f, 3.1f, -0.02f, 0.03f, true, CollisionFlags::Below},
        TerrainCase{"StopsAtWall", Wall, Vector3(3, 0, 0), 2.0, 1.9f, 2.0f, -0.02f, 0.03f, true, CollisionFlags::Sides},
        TerrainCase{"SlidesAlongWall", Wall, Vector3(3, 0, 3), 1.0, 1.9f, 2.0f, -0.02f, 0.03f, true, CollisionFlags::Sides},
        TerrainCase{"ClimbsLowStep", LowStep, Vector3(3, 0, 0), 2.0, 5.9f, 6.1f, 0.24f, 0.28f, true, 0},
        TerrainCase{"BlockedByHighStep", HighStep, Vector3(3, 0, 0), 2.0, 1.4f, 1.5f, -0.02f, 0.03f, true,
                    CollisionFlags::Sides},
        TerrainCase{"ClimbsGentleSlope", [] { Slope(20); }, Vector3(2, 0, 0), 2.0, 3.9f, 4.1f, 1.0f, 1.2f, true, 0},
        TerrainCase{"BlockedBySteepSlope", [] { Slope(60); }, Vector3(2, 0, 0), 2.0, 0.3f, 1.0f, -0.02f, 0.5f, true,
                    CollisionFlags::Sides},
        TerrainCase{"FallsOffLedge", Ledge, Vector3(3, 0, 0), 1.0, 2.0f, 3.1f, -5.0f, -1.0f, false, 0}),
    [](const ::testing::TestParamInfo<TerrainCase>& i) { return std::string(i.param.name); });

TEST(CharacterController, MoveReportsFlagsAndVelocity) {
  test::TestWorld t;
  Floor();
  // Its underside is at 2.5, leaving a capsule 2 high only 0.5 to rise: the upward move of 1 is
  // cut short there.
  test::Box("Ceiling", Vector3(0, 2.6f, 0), Vector3(4, 0.2f, 4));
  CharacterController* cc = Walker(Vector3(0, 0.01f, 0));
  t.Frames(1);
  int flags = cc->Move(Vector3(0, -0.5f, 0));
  EXPECT_TRUE(flags & CollisionFlags::Below);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth, 0.005f);
  flags = cc->Move(Vector3(0, 1, 0));
  EXPECT_TRUE(flags & CollisionFlags::Above);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->transform()->position().y, 0.51f);
  cc->Move(Vector3(0.1f, 0, 0));
  EXPECT_NEAR(cc->velocity().x, 0.1f / t.world.time.deltaTime, 1e-2f);
}

TEST(CharacterController, IsAColliderForTriggersAndQueries) {
  test::TestWorld t;
  Floor();
  CharacterController* cc = Walker();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 1, 0), Vector3::right, hit));
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.distance, 4.5f, 0.005f);
  // Moving through a trigger: not blocked, and both sides hear of it.
  GameObject* zone = test::Box("Zone", Vector3(2, 1, 0), Vector3(1, 2, 2));
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  auto* log = zone->AddComponent<test::Recorder>();
  // Ends near x = 4, past the zone's far face at 2.5, so one enter and one exit are due.
  Walk(t, cc, Vector3(4, 0, 0), 1.0);
  EXPECT_GT(cc->transform()->position().x, 3.9f);
  EXPECT_EQ(log->Count("TriggerEnter:Walker"), 1);
  EXPECT_EQ(log->Count("TriggerExit:Walker"), 1);
}

TEST(CharacterController, DisabledControllerStopsBlockingAndBeingFound) {
  test::TestWorld t;
  Floor();
  CharacterController* cc = Walker();
  cc->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(-5, 1, 0), Vector3::right));
  EXPECT_EQ(cc->Move(Vector3(0, -3, 0)), CollisionFlags::None);
  EXPECT_EQ(cc->transform()->position(), Vector3::zero);
  // The capsule reached up to y = 2; a ball of radius 0.5 resting on it would stay near 2.5, not
  // below 0.6.
  GameObject* ball = test::Ball("Ball", Vector3(0, 3, 0));
  t.Seconds(1);
  EXPECT_LT(ball->transform()->position().y, 0.6f);
}

}  // namespace
