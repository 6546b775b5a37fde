/*
 * Builds small physics scenes and checks how rigid bodies and colliders answer to forces, drag,
 * contacts, sleep, teleports, constraints and reparenting. A scene is normally set up inside a
 * TestWorld, advanced with Frames or Seconds, and then read back through the transform or the
 * Rigidbody. Time passes only in those calls, so a check placed before one sees the immediate
 * effect of a setter, while a check after it sees the stepped result. The expected numbers are
 * worked out for a fixed step of 0.02 s and a gravity of 9.81, so changing either default shifts
 * them.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "support/TestWorld.h"
#include "tests/engine/physics/PhysicsKit.h"

using namespace engine;

namespace {

// Turns gravity off, so the velocity a test reads comes from what the test itself applied. Callers
// create their TestWorld first, and test::Ball has to supply the Rigidbody, because the pointer is
// used without a check.
Rigidbody* FloatingBall(const Vector3& pos = Vector3::zero) {
  GameObject* go = test::Ball("Ball", pos);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  return rb;
}

TEST(Rigidbody, FallsUnderGravityOneStepPerFixedStep) {
  test::TestWorld t;
  GameObject* ball = test::Ball("Ball", Vector3(0, 100, 0));
  t.Seconds(1.0);  // 50 fixed steps
  auto* rb = ball->GetComponent<Rigidbody>();
  // 50 steps of 0.02 s add 0.1962 each, which makes 9.81. The drop checked below is 9.81 * 0.0004
  // * 1275 = 5.003, so y ends near 94.997. Moving before updating the velocity would drop only
  // 4.81, which the 0.01 tolerance tells apart.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
  // Semi-implicit Euler: y drops by g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(ball->transform()->position().y, 100 - 9.81f * 0.0004f * 50 * 51 / 2, 0.01f);
}

TEST(Rigidbody, GravityCanBeChangedAndSwitchedOff) {
  test::TestWorld t;
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  GameObject* a = test::Ball("A", Vector3::zero);
  GameObject* b = test::Ball("B", Vector3(5, 0, 0));
  b->GetComponent<Rigidbody>()->SetUseGravity(false);
  t.Frames(3);
  Physics::SetGravity(Vector3(2, 0, 0));
  t.Seconds(1);
  // The tolerance of 0.05 leaves room for one step more or less, since a step adds 2 * 0.02 =
  // 0.04. The x component starts at zero because the earlier frames pulled along y only.
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, 2, 0.05f);
  // Exact comparison is fine here: nothing ever acts on b, so no rounding can creep in.
  EXPECT_EQ(b->GetComponent<Rigidbody>()->velocity(), Vector3::zero);
  EXPECT_EQ(b->transform()->position(), Vector3(5, 0, 0));
}

struct ForceCase {
  ForceMode mode;
  bool atOnce;     // the velocity changes at the call, before any step
  float expected;  // velocity after one step, mass 2, push 10 along x
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
  test::TestWorld t;
  Rigidbody* rb = FloatingBall();
  rb->SetMass(2);
  t.Frames(2);
  rb->AddForce(Vector3(10, 0, 0), GetParam().mode);
  // No frame has run since AddForce, so this separates the modes that write the velocity directly
  // from those that wait for the next step.
  if (GetParam().atOnce) EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
  else EXPECT_EQ(rb->velocity().x, 0);
  // The expected values for Force and Acceleration are multiplied by 0.02, so the step length is
  // pinned to match them.
  t.world.time.fixedDeltaTime = 0.02f;
  t.Frames(2);  // 1/30 s: one fixed step
  EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
}

// With mass 2 and push 10, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration skips the mass for
// 0.2. Impulse divides by the mass but not by time, giving 5, and VelocityChange uses neither,
// giving 10.
INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, false, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, false, 10 * 0.02f},
                                           ForceCase{ForceMode::Impulse, true, 5},
                                           ForceCase{ForceMode::VelocityChange, true, 10}));

TEST(Rigidbody, DragTakesItsShareEachStepAndVelocitySetEachStepHolds) {
  test::TestWorld t;
  Rigidbody* rb = FloatingBall();
  rb->SetDrag(5);
  rb->SetVelocity(Vector3(0, 0, 10));
  t.Frames(2);  // one step
  // Drag takes 5 * 0.02 = 0.1 of the speed, leaving 9. The position check then expects 9 * 0.02 =
  // 0.18 rather than 0.2, which fixes the order: damp the velocity first, then move.
  EXPECT_NEAR(rb->velocity().z, 10 * (1 - 5 * 0.02f), 1e-3f);
  EXPECT_NEAR(rb->transform()->position().z, 10 * 0.9f * 0.02f, 1e-3f);
}

TEST(Rigidbody, TorqueAndPointForcesSpin) {
  test::TestWorld t;
  Rigidbody* rb = FloatingBall();
  // Without angular drag the spin stays at 1 rad/s, so half a second turns the ball about 0.5 rad,
  // or 28.6 degrees, comfortably past the 20 asked for below.
  rb->SetAngularDrag(0);
  rb->AddTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().y, 1, 1e-4f);
  t.Seconds(0.5);
  EXPECT_GT(Quaternion::Angle(Quaternion::identity, rb->rotation()), 20);
  Rigidbody* other = FloatingBall(Vector3(5, 0, 0));
  // The push along z lands 0.5 to the right of the centre, so it both moves the ball and turns it
  // about negative y. That turn carries the struck point further along z, which is why its
  // velocity must exceed that of the centre.
  other->AddForceAtPosition(Vector3(0, 0, 1), Vector3(5.5f, 0, 0), ForceMode::Impulse);
  EXPECT_GT(other->velocity().z, 0);
  EXPECT_GT(other->angularVelocity().sqrMagnitude(), 0);
  EXPECT_GT(other->GetPointVelocity(Vector3(5.5f, 0, 0)).z, other->velocity().z);
}

TEST(Rigidbody, ExplosionPushesAwayAndFadesWithDistance) {
  test::TestWorld t;
  Rigidbody* near = FloatingBall(Vector3(1, 0, 0));
  Rigidbody* far = FloatingBall(Vector3(3, 0, 0));
  Rigidbody* out = FloatingBall(Vector3(-6, 0, 0));
  // The push fades linearly to nothing at radius 5. Distances of 1 and 3 are measured to the ball
  // centres, giving 8 and 4, while the ball at distance 6 lies outside and gets exactly zero.
  for (Rigidbody* rb : {near, far, out}) rb->AddExplosionForce(10, Vector3::zero, 5, 0, ForceMode::VelocityChange);
  EXPECT_NEAR(near->velocity().x, 10 * (1 - 1.0f / 5), 1e-3f);
  EXPECT_NEAR(far->velocity().x, 10 * (1 - 3.0f / 5), 1e-3f);
  EXPECT_EQ(out->velocity(), Vector3::zero);
}

TEST(Rigidbody, KinematicToggledAtRunTime) {
  test::TestWorld t;
  GameObject* ball = test::Ball("Ball", Vector3(0, 10, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  t.Seconds(0.5);
  float y = ball->transform()->position().y;
  rb->SetIsKinematic(true);
  t.Seconds(0.5);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
  EXPECT_EQ(rb->velocity(), Vector3::zero);
  rb->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);  // ignored while kinematic
  rb->SetIsKinematic(false);
  t.Seconds(0.5);
  // Falling from rest for 25 steps covers 9.81 * 0.0004 * 325 = 1.28, just over the 1 required.
  // Had the push been stored while kinematic, the ball would have shot upwards instead.
  EXPECT_LT(ball->transform()->position().y, y - 1);
}

TEST(Rigidbody, KinematicMovePositionPushesDynamicBodies) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  GameObject* pusher = test::Box("Pusher", Vector3(-2, 0.5f, 0), Vector3::one);
  auto* prb = pusher->AddComponent<Rigidbody>();
  prb->SetIsKinematic(true);
  GameObject* ball = test::Ball("Ball", Vector3(0, 0.5f, 0));
  class Push : public Behaviour {
   public:
    Rigidbody* rb = nullptr;
    // The target is taken from the current position every fixed step, so the pusher advances 3 *
    // 0.02 = 0.06 per step.
    void FixedUpdate() override { rb->MovePosition(rb->position() + Vector3(3 * Time::fixedDeltaTime(), 0, 0)); }
  };
  // The pointer has to be set before time advances, because FixedUpdate dereferences it and it
  // starts out null.
  pusher->AddComponent<Push>()->rb = prb;
  t.Seconds(2);
  // Two seconds at 3 units/s lead from -2 to 4, and 0.07 allows for one step of 0.06. The front
  // face is then at 4.5, so the ball passes the next check only if it was pushed ahead and not run
  // through.
  EXPECT_NEAR(pusher->transform()->position().x, 4, 0.07f);
  EXPECT_GT(ball->transform()->position().x, 4.4f);
}

TEST(Rigidbody, WritingTheTransformTeleportsAndKeepsVelocity) {
  test::TestWorld t;
  Rigidbody* rb = FloatingBall();
  rb->SetVelocity(Vector3(1, 0, 0));
  t.Frames(2);
  rb->transform()->SetPosition(Vector3(0, 50, 0));
  // Stepping after the write matters: a body that kept its own copy of the position would pull the
  // transform back to y = 0 here.
  t.Frames(2);
  EXPECT_NEAR(rb->transform()->position().y, 50, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
  // A dynamic body moved by MovePosition teleports too.
  rb->MovePosition(Vector3(7, 7, 7));
  // Read back with no frame in between, so the move has to be visible at once.
  EXPECT_EQ(rb->position(), Vector3(7, 7, 7));
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
  test::TestWorld t;
  // The 20 degree tilt makes the contact push the ball sideways along x and would set it rolling,
  // so the frozen axes have something to resist.
  test::Box("Slope", Vector3(0, -1, 0), Vector3(10, 1, 10))->transform()->SetEulerAngles(Vector3(0, 0, 20));
  GameObject* ball = test::Ball("Ball", Vector3(0, 1, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                     RigidbodyConstraints::FreezeRotation);
  t.Seconds(2);
  EXPECT_NEAR(ball->transform()->position().x, 0, 1e-4f);
  EXPECT_NEAR(ball->transform()->position().z, 0, 1e-4f);
  EXPECT_EQ(ball->transform()->rotation(), Quaternion::identity);
}

TEST(Rigidbody, DetectCollisionsOffPassesThrough) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  GameObject* ball = test::Ball("Ball", Vector3(0, 1, 0));
  ball->GetComponent<Rigidbody>()->SetDetectCollisions(false);
  t.Seconds(1);
  // A free fall of one second covers about 5 units and ends near y = -4, well below the underside
  // of the ground at -1.
  EXPECT_LT(ball->transform()->position().y, -1);
  // The ground is some 3 units away by now, so a hit could only come from the ball itself. The
  // switch therefore has to hide it from queries as well as from contacts.
  EXPECT_FALSE(Physics::CheckSphere(ball->transform()->position(), 0.6f));
}

TEST(Rigidbody, CompoundBodiesBalanceOnTheirCentreOfMass) {
  test::TestWorld t;
  auto* go = GameObject::Create("Dumbbell");
  go->transform()->SetPosition(Vector3(0, 5, 0));
  auto* rb = go->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    auto* end = GameObject::Create("End");
    end->transform()->SetParent(go->transform(), false);
    // The ends sit at local x = 1 and x = 3, off centre on purpose. With equal spheres the centre
    // of mass must come out at 2, not at the pivot, even though the colliders join after the body
    // was added.
    end->transform()->SetLocalPosition(Vector3(x + 2, 0, 0));
    end->AddComponent<SphereCollider>()->SetRadius(0.3f);
  }
  t.Frames(1);
  EXPECT_NEAR(rb->centerOfMass().x, 2, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 2, 1e-4f);
  t.Seconds(0.5);
  // Falls without turning: the centre of mass is between the two spheres.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, go->transform()->rotation()), 0, 0.01f);
}

TEST(Rigidbody, SleepsAtRestAndWakes) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  GameObject* ball = test::Ball("Ball", Vector3(0, 0.5f, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  t.Seconds(3);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  // Sleep is forced without a step in between, so the last check shows that AddForce alone wakes
  // the body.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
}

TEST(Rigidbody, APileOfCoinsSettlesInsideItsContainer) {
  test::TestWorld t;
  // The floor's top is at y = 0, and the walls' inner faces are at 0.95 from the middle and reach
  // up to y = 1.
  test::Box("Floor", Vector3(0, -0.05f, 0), Vector3(2, 0.1f, 2));
  test::Box("WallL", Vector3(-1, 0.5f, 0), Vector3(0.1f, 1, 2));
  test::Box("WallR", Vector3(1, 0.5f, 0), Vector3(0.1f, 1, 2));
  test::Box("WallF", Vector3(0, 0.5f, 1), Vector3(2, 1, 0.1f));
  test::Box("WallB", Vector3(0, 0.5f, -1), Vector3(2, 1, 0.1f));
  auto* drop = GameObject::Create("Drop");
  drop->transform()->SetPosition(Vector3(0, 1.5f, 0));
  std::vector<GameObject*> coins;
  for (int i = 0; i < 40; ++i) {
    auto* coin = GameObject::Create("Coin");
    coin->transform()->SetParent(drop->transform(), false);
    // Tilts vary from coin to coin but are the same on every run. Coin 10, for example, gets 370 %
    // 360 = 10, 910 % 360 = 190 and 130 degrees.
    coin->transform()->SetLocalEulerAngles(Vector3(float(i * 37 % 360), float(i * 91 % 360), float(i * 13 % 360)));
    coin->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.03f, 0.2f));
    coin->AddComponent<Rigidbody>()->SetMass(0.05f);
    coins.push_back(coin);
    t.Seconds(0.12);
  }
  t.Seconds(4);
  std::vector<Vector3> before;
  for (GameObject* c : coins) before.push_back(c->transform()->position());
  t.Seconds(1);
  int resting = 0;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    GameObject* c = coins[i];
    // Positions are compared across a further second, so a pile that still creeps fails even when
    // its speed at the final moment is low.
    EXPECT_LT(Vector3::Distance(before[i], c->transform()->position()), 0.02f);
    Vector3 p = c->transform()->position();
    EXPECT_LT(std::fabs(p.x), 1);
    EXPECT_LT(std::fabs(p.z), 1);
    EXPECT_GT(p.y, -0.01f);
    EXPECT_LT(p.y, 0.8f);
    resting += c->GetComponent<Rigidbody>()->velocity().magnitude() < 0.1f;
  }
  // Has to equal the number of coins made by the loop above.
  EXPECT_EQ(resting, 40);
}

// A small ball shot at a thin wall at 40 units/s (0.8 units a step, far more than the wall and
// the ball together): swept it stops at the wall; discrete it passes through.
TEST(Rigidbody, SmallFastBodiesAreSweptUnlessDiscrete) {
  // Each mode gets a fresh world, so nothing from the first shot is left in the second.
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Automatic, CollisionDetectionMode::Discrete}) {
    test::TestWorld t;
    test::Box("Wall", Vector3(3, 0, 0), Vector3(0.1f, 4, 4));
    Rigidbody* rb = FloatingBall();
    rb->GetComponent<SphereCollider>()->SetRadius(0.05f);
    rb->SetCollisionDetectionMode(mode);
    EXPECT_EQ(rb->collisionDetectionMode(), mode);
    // Unswept, the ball's centre goes 0.8, 1.6, 2.4, 3.2. The wall spans 2.95 to 3.05 and the
    // radius is 0.05, so neither 2.4 nor 3.2 touches it and a test at step ends alone sees no
    // contact.
    rb->SetVelocity(Vector3(40, 0, 0));
    t.Seconds(0.3);
    if (mode == CollisionDetectionMode::Automatic) EXPECT_LT(rb->position().x, 3) << "stopped by the wall";
    else EXPECT_GT(rb->position().x, 3.1f) << "through the wall";
  }
}

// The same scene stepped twice gives the same numbers.
std::vector<Vector3> RunScene() {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  std::vector<GameObject*> balls;
  // The starts are staggered so that balls land on one another, where a small difference would
  // grow. Ball 5 starts at (0.6, 4.5, 0.2).
  for (int i = 0; i < 12; ++i) balls.push_back(test::Ball("B", Vector3(float(i % 3) * 0.3f, 1 + i * 0.7f, float(i % 4) * 0.2f), 0.3f));
  t.Seconds(3);
  std::vector<Vector3> out;
  for (GameObject* b : balls) out.push_back(b->transform()->position());
  return out;
}

TEST(Rigidbody, SameInputsGiveSameResults) {
  auto a = RunScene();
  auto b = RunScene();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Compared exactly, not with a tolerance: any drift between the two runs counts as a failure.
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].z, b[i].z);
  }
}

TEST(Colliders, BoundsAndClosestPointFollowTheTransform) {
  test::TestWorld t;
  auto* go = GameObject::Create("Box");
  go->transform()->SetPosition(Vector3(1, 2, 3));
  go->transform()->SetLocalScale(Vector3(2, 2, 2));
  auto* box = go->AddComponent<BoxCollider>();
  box->SetCenter(Vector3(0.5f, 0, 0));
  Bounds b = box->bounds();
  // The local centre offset of 0.5 is doubled by the scale, so the world centre is 1 + 0.5 * 2 =
  // 2. The unit box grows to extents of 1, which puts its right face at x = 3.
  EXPECT_NEAR(b.center.x, 2, 1e-4f);
  EXPECT_NEAR(b.extents.x, 1, 1e-3f);
  EXPECT_EQ(box->ClosestPoint(Vector3(10, 2, 3)), Vector3(3, 2, 3));
  // A point inside the box is its own closest point.
  EXPECT_EQ(box->ClosestPoint(Vector3(2, 2, 3)), Vector3(2, 2, 3));
  auto* sphere = (GameObject::Create("S"))->AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->ClosestPoint(Vector3(0, 5, 0)), Vector3(0, 0.5f, 0));
  auto* cap = (GameObject::Create("C"))->AddComponent<CapsuleCollider>();
  EXPECT_EQ(cap->ClosestPoint(Vector3(0, 5, 0)), Vector3(0, 1, 0));
  // At a height of 0.2 the nearest part is the straight side, so the height is kept and only x is
  // pulled in to the radius.
  EXPECT_EQ(cap->ClosestPoint(Vector3(3, 0.2f, 0)), Vector3(0.5f, 0.2f, 0));
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace

namespace {

TEST(Colliders, ReparentingMovesAColliderOntoOrOffABody) {
  test::TestWorld t;
  test::Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* carrier = test::Ball("Carrier", Vector3(0, 0.5f, 0));
  GameObject* crate = test::Box("Crate", Vector3(5, 3, 0), Vector3(0.5f, 0.5f, 0.5f));
  t.Frames(3);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  crate->transform()->SetParent(carrier->transform());
  t.Frames(2);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), carrier->GetComponent<Rigidbody>());
  // Taken off again, it is static where it is left.
  crate->transform()->SetParent(nullptr);
  crate->transform()->SetPosition(Vector3(-5, 3, 0));
  t.Seconds(1);
  EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(crate->transform()->position(), Vector3(-5, 3, 0));
  // The ray ends at y = 2, so the ground at 0 is out of reach and only the crate, whose top is at
  // 3.25, can be hit.
  EXPECT_TRUE(Physics::Raycast(Vector3(-5, 10, 0), Vector3::down, 8.0f));
}

}  // namespace
