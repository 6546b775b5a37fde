/*
 * Walks agents over navigation meshes made from box colliders and checks where they end up. A
 * TestWorld is in place before any object is made; then boxes and agents are added, frames are
 * stepped, and positions are read back from the transforms. Arena and Agent build the common
 * setup. Limits are loose where steering and braking decide the exact spot, and exact only where
 * repeated runs are compared.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// A 20 x 20 floor with a wall across the middle, from z = -4 to 4.
void Arena() {
  // The floor's centre is half its height below zero, so its top is at y = 0. The wall stands on
  // it from x = -0.5 to 0.5 and leaves passages beyond z = -4 and 4.
  test::Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  test::Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 8));
}

NavMeshAgent* Agent(const Vector3& at) {
  auto* go = GameObject::Create("Agent");
  // Placed before the component is added, so the agent starts out at the right spot.
  go->transform()->SetPosition(at);
  auto* a = go->AddComponent<NavMeshAgent>();
  a->speed = 3.5f;
  a->acceleration = 20;
  a->radius = 0.4f;
  return a;
}

// The straight line crosses the wall, so the agent must find a way past one end, keep clear of the
// wall in every frame and brake short of the goal.
TEST(Nav, AgentWalksAroundAnObstacleAndStopsAtTheStoppingDistance) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-5, 0, 0));
  t.Frames(1);
  ASSERT_TRUE(a->isOnNavMesh());
  a->stoppingDistance = 0.5f;
  ASSERT_TRUE(a->SetDestination(Vector3(5, 0, 0)));
  EXPECT_TRUE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  t.Frames(2);
  // The straight line is 10 long and the way round a wall end about 13; two frames hardly shorten
  // it.
  EXPECT_GT(a->remainingDistance(), 10.5f);  // around the wall, not through it
  float widest = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    t.Frames(1);
    Vector3 p = a->transform()->position();
    widest = std::max(widest, std::fabs(p.z));
    ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 4) << "inside the wall at " << p.x << ", " << p.z;
  }
  EXPECT_GT(widest, 4);
  Vector3 end = a->transform()->position();
  // Height is left out, as the agent may stand slightly off the floor; it has its own check below.
  float left = Vector3::Distance(Vector3(end.x, 0, end.z), Vector3(5, 0, 0));
  EXPECT_LT(left, 0.5f + 0.15f);
  // Together with the upper bound: it halted near the stopping distance instead of running on to
  // the goal.
  EXPECT_GT(left, 0.3f);
  EXPECT_NEAR(end.y, 0, 0.15f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f);
  EXPECT_LE(a->remainingDistance(), 0.55f);
}

// At z = -6 the way is clear of the wall, which ends at -4. 10 units at speed 3.5 take about 3 of
// the 5 seconds.
TEST(Nav, WithoutStoppingDistanceTheAgentReachesItsDestination) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-5, 0, -6));
  t.Frames(1);
  ASSERT_TRUE(a->SetDestination(Vector3(5, 0, -6)));
  t.Seconds(5);
  Vector3 end = a->transform()->position();
  EXPECT_LT(Vector3::Distance(Vector3(end.x, 0, end.z), Vector3(5, 0, -6)), 0.1f);
  // Facing the way it walked.
  EXPECT_GT(Vector3::Dot(a->transform()->forward(), Vector3::right), 0.9f);
}

TEST(Nav, SamplePositionFindsTheMeshNearAPoint) {
  test::TestWorld t;
  Arena();
  NavMeshHit hit;
  // Neither Build() nor a frame comes first, so the query must have a mesh to search without them.
  // The point is 2 above the floor, within the range of 3; the two misses below are 30 above it
  // and far beyond its edge.
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 2, 3), hit, 3));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, 3, 0.2f);
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
  EXPECT_TRUE(NavMesh::isBuilt());
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3, 30, 3), hit, 3));
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(40, 0, 40), hit, 3));
}

TEST(Nav, NothingWalkableMeansNoMesh) {
  test::TestWorld t;
  auto* zone = test::Box("Zone", Vector3::zero, Vector3(10, 1, 10));
  // A trigger is no solid ground, so the only box in the world gives nothing to walk on.
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  EXPECT_FALSE(NavMesh::Build());
  NavMeshAgent* a = Agent(Vector3::zero);
  t.Frames(2);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination(Vector3(1, 0, 1)));
}

// Sent to the same place every frame, an agent keeps the mesh point found for it, but finds
// it again on a mesh built anew.
TEST(Nav, AnAgentSentAgainAndAgainToOnePlaceFollowsTheMeshBuiltAgain) {
  test::TestWorld t;
  test::Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* wall = test::Box("Wall", Vector3(0, 1, 0), Vector3(1, 2, 8));
  NavMeshAgent* a = Agent(Vector3(-5, 0, 0));
  t.Frames(1);
  // The middle of the wall, which is off the mesh while the wall stands; the agent is sent to the
  // nearest point instead.
  const Vector3 inWall(0, 0, 0);
  auto walk = [&] {
    for (int i = 0; i < 60 * 4; ++i) {
      // A failed ASSERT leaves just this lambda, not the whole test.
      ASSERT_TRUE(a->SetDestination(inWall));
      t.Frames(1);
    }
  };
  walk();
  const Vector3 beside = a->transform()->position();
  EXPECT_GT(std::fabs(beside.x), 0.4f) << "the wall's side is as near as it gets";
  // Removed at once, so that the build on the next line no longer finds it.
  DestroyImmediate(wall);
  ASSERT_TRUE(NavMesh::Build());
  walk();
  const Vector3 end = a->transform()->position();
  // The same destination is now open floor, and an agent still holding the old mesh point would
  // stay beside the former wall.
  EXPECT_LT(Vector3::Distance(Vector3(end.x, 0, end.z), inWall), 0.1f);
}

TEST(Nav, StopResumeDisableEnableAndDestroy) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-5, 0, -7));
  t.Frames(1);
  a->SetDestination(Vector3(5, 0, -7));
  t.Seconds(0.5);
  a->SetIsStopped(true);
  // From speed 3.5 at acceleration 20 braking takes about 0.2 seconds, so the position read next
  // is at rest.
  t.Seconds(0.5);  // brakes
  Vector3 held = a->transform()->position();
  t.Seconds(0.5);
  EXPECT_LT(Vector3::Distance(held, a->transform()->position()), 0.01f);
  // The path outlives the stop: the agent walks on without a new SetDestination.
  a->SetIsStopped(false);
  t.Seconds(0.5);
  EXPECT_GT(a->transform()->position().x, held.x + 0.5f);

  // Disabling takes the agent off the mesh and drops its path, so once enabled again it stands
  // where it was and waits for a new destination.
  a->SetEnabled(false);
  Vector3 off = a->transform()->position();
  t.Seconds(0.5);
  EXPECT_EQ(a->transform()->position(), off);
  EXPECT_FALSE(a->isOnNavMesh());
  a->SetEnabled(true);
  t.Seconds(0.5);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  EXPECT_LT(Vector3::Distance(off, a->transform()->position()), 0.05f);

  // Warp settles on the mesh: the height of 3 becomes about 0, while x stays.
  ASSERT_TRUE(a->Warp(Vector3(6, 3, 6)));
  EXPECT_NEAR(a->transform()->position().x, 6, 0.01f);
  EXPECT_NEAR(a->transform()->position().y, 0, 0.15f);
  // The pointer is dead from here on; only the world may be stepped.
  DestroyImmediate(a->gameObject());
  t.Seconds(0.1);  // the crowd goes on without it
}

TEST(Nav, AgentsAvoidEachOther) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-8, 0, -7));
  NavMeshAgent* b = Agent(Vector3(-2, 0, -7));
  t.Frames(1);
  // The two swap places along one line, so without avoidance they would meet head-on.
  a->SetDestination(Vector3(-2, 0, -7));
  b->SetDestination(Vector3(-8, 0, -7));
  float closest = 100;
  for (int i = 0; i < 240; ++i) {
    t.Frames(1);
    closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
  }
  // Two radii of 0.4 touch at 0.8, so a slight overlap is tolerated but not a walk through each
  // other.
  EXPECT_GT(closest, 0.6f);
}

TEST(Nav, AgentDrivesItsBodyWhileEnabledAndLeavesItToPhysicsWhenDisabled) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-5, 0, -7));
  auto* cap = a->gameObject()->AddComponent<CapsuleCollider>();
  cap->SetCenter(Vector3(0, 1, 0));
  cap->SetRadius(0.4f);
  auto* rb = a->gameObject()->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  t.Frames(1);
  a->SetDestination(Vector3(5, 0, -7));
  t.Seconds(1.5);
  EXPECT_GT(a->transform()->position().x, -1.5f);
  // The body reports the walking speed, not zero as it would if the transform were simply set.
  EXPECT_NEAR(rb->velocity().x, 3.5f, 0.3f);
  EXPECT_NEAR(a->transform()->position().y, 0, 0.1f);
  // Switched off: a push is the physics' business alone.
  a->SetEnabled(false);
  // Clears the walking speed, which would otherwise carry the body on along x and spoil the check
  // below.
  rb->SetVelocity(Vector3::zero);
  // VelocityChange sets the speed regardless of mass. In half a second it could cover 2 units
  // without friction; the test asks for 0.7.
  rb->AddForce(Vector3(0, 0, 4), ForceMode::VelocityChange);
  float x = a->transform()->position().x;
  t.Seconds(0.5);
  EXPECT_NEAR(a->transform()->position().x, x, 0.05f);
  EXPECT_GT(a->transform()->position().z, -6.3f);
  // Back on: it picks up from where physics left it.
  a->SetEnabled(true);
  t.Frames(2);
  ASSERT_TRUE(a->SetDestination(Vector3(5, 0, -7)));
  t.Seconds(4);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), Vector3(5, 0, -7)), 0.3f);
}

// Runs in a world of its own and returns plain positions, since the agents don't outlast it.
std::vector<Vector3> Crowd() {
  test::TestWorld t;
  Arena();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) agents.push_back(Agent(Vector3(-6, 0, -6 + i * 1.5f)));
  t.Frames(1);
  // Starts run from z = -6 up and goals from 6 down, so the paths cross and avoidance comes into
  // play. After 3 seconds, at most 10.5 units, all are still on their way.
  for (int i = 0; i < 8; ++i) agents[static_cast<std::size_t>(i)]->SetDestination(Vector3(6, 0, 6 - i * 1.5f));
  t.Seconds(3);
  std::vector<Vector3> out;
  for (auto* a : agents) out.push_back(a->transform()->position());
  return out;
}

TEST(Nav, SameInputsGiveSameResults) {
  auto a = Crowd();
  auto b = Crowd();
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact on purpose: any difference between the runs, however small, means the simulation isn't
    // repeatable.
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].z, b[i].z);
  }
}

}  // namespace

namespace {

TEST(Nav, AgentsMadeBeforeTheFloorInASceneStillFindTheMesh) {
  SceneRegistry::Register("NavOrderScene", 901, [] {
    auto* go = GameObject::Create("Agent");
    go->transform()->SetPosition(Vector3(-5, 0, -6));
    // Added while the scene has no floor yet, so the agent can't find a mesh at this moment.
    go->AddComponent<NavMeshAgent>();
    Arena();
  });
  test::TestWorld t;
  t.world.LoadSceneNow("NavOrderScene");
  auto* a = GameObject::Find("Agent")->GetComponent<NavMeshAgent>();
  // No frame is stepped after loading: the agent must already accept a destination.
  ASSERT_TRUE(a->SetDestination(Vector3(5, 0, -6)));
  t.Seconds(4);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), Vector3(5, 0, -6)), 0.2f);
}

}  // namespace

namespace {

TEST(Nav, AKinematicBodyIsMovedByMovePosition) {
  test::TestWorld t;
  Arena();
  NavMeshAgent* a = Agent(Vector3(-5, 0, -7));
  a->gameObject()->AddComponent<CapsuleCollider>()->SetCenter(Vector3(0, 1, 0));
  a->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // Lies on the agent's straight path. It drops from 0.5 to rest at its radius, 0.3, and the last
  // check measures from there so that the fall doesn't count as a push.
  GameObject* ball = test::Ball("Ball", Vector3(0, 0.5f, -7), 0.3f);
  t.Frames(1);
  ASSERT_TRUE(a->SetDestination(Vector3(5, 0, -7)));
  t.Seconds(4);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), Vector3(5, 0, -7)), 0.2f);
  // It pushed the ball out of its way.
  EXPECT_GT(Vector3::Distance(ball->transform()->position(), Vector3(0, 0.3f, -7)), 0.5f);
}

}  // namespace
