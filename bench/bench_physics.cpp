// The physics layer's cost against raw Bullet on the same scene, and navigation re-planning.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kRunners = 25;
// At 0.02 s a step, the 300 steps of the runners' z cycle last 6 s, 3 s each way.
constexpr float kDt = 0.02f;

// 200 floor tiles of 1 x 1 in a 10 x 20 grid, top at y = 0.
Vector3 TileCentre(int i) { return Vector3(float(i % 10) - 4.5f, -0.25f, float(i / 10) - 9.5f); }
// 25 humanoid capsules (0.3 radius, 1.8 high) standing on them, running to and fro along z
// (2 units/s, turning every 3 s) so that however many steps are timed they stay on the floor,
// within 2 units of where they started.
Vector3 RunnerFeet(int i) { return Vector3(float(i % 5) * 1.6f - 3.2f, 0.01f, float(i / 5) * 1.6f - 6); }
Vector3 RunnerVelocity(int i, long step) {
  return Vector3(0.5f * std::sin(0.05f * float(step + i)), 0, 2 * std::cos(6.2831853f * float(step) / 300));
}
// Every runner still stands on the floor: else the figure would time a free fall.
bool OnTheFloor(const std::vector<Vector3>& feet) {
  // The limits 5 and 10 are half the grid's sides, and 0.1 below the top leaves room for the
  // solver's slight penetration.
  for (const Vector3& p : feet)
    if (p.y < -0.1f || std::fabs(p.x) > 5 || std::fabs(p.z) > 10) return false;
  return true;
}

// Calls the physics system's two step hooks directly instead of stepping the world, so the frame
// loop and the other systems stay out of the comparison with raw Bullet.
void BM_StepEngine25Capsules200Tiles(benchmark::State& state) {
  World world;
  for (int i = 0; i < 200; ++i) {
    auto* go = GameObject::Create("Tile");
    go->transform()->SetPosition(TileCentre(i));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(1, 0.5f, 1));
  }
  std::vector<Rigidbody*> runners;
  for (int i = 0; i < kRunners; ++i) {
    auto* go = GameObject::Create("Runner");
    go->transform()->SetPosition(RunnerFeet(i));
    auto* cap = go->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.8f);
    // Half the height up, so the capsule's bottom is at the object's origin and the transform's
    // position can be read as the feet.
    cap->SetCenter(Vector3(0, 0.9f, 0));
    auto* rb = go->AddComponent<Rigidbody>();
    // Without this the capsules would tip over as they are pushed about.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    runners.push_back(rb);
  }
  PhysicsSystem& phys = world.GetSystem<PhysicsSystem>();
  long step = 0;
  auto once = [&] {
    for (int i = 0; i < kRunners; ++i) {
      Vector3 v = RunnerVelocity(i, step);
      // Only the horizontal part is imposed; the vertical speed is carried over so that gravity
      // and the floor contact keep acting.
      runners[i]->SetVelocity(Vector3(v.x, runners[i]->velocity().y, v.z));
    }
    phys.OnFixedStep(kDt);
    phys.OnAfterFixedStep();
    ++step;
  };
  // Ten untimed steps let the runners drop the 0.01 gap to the floor and the contacts form, so
  // timing starts from the steady state.
  for (int i = 0; i < 10; ++i) once();
  for (auto _ : state) once();
  benchmark::DoNotOptimize(runners[0]->transform()->position());
  std::vector<Vector3> feet;
  for (Rigidbody* rb : runners) feet.push_back(rb->transform()->position());
  if (!OnTheFloor(feet)) state.SkipWithError("a runner left the floor");
}
BENCHMARK(BM_StepEngine25Capsules200Tiles);

void BM_StepRawBullet25Capsules200Tiles(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four objects above, so it is declared after them and destroyed
  // before them.
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // The same solver settings as the engine.
  world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  world.getSolverInfo().m_numIterations = 20;
  // Bounding boxes are refreshed for active objects only, which spares the 200 static tiles a pass
  // in every step.
  world.setForceUpdateAllAabbs(false);
  // Bullet takes half extents: this is the same 1 x 0.5 x 1 tile as in the engine's scene.
  btBoxShape tileShape(btVector3(0.5f, 0.25f, 0.5f));
  std::vector<std::unique_ptr<btCollisionObject>> tiles;
  for (int i = 0; i < 200; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&tileShape);
    Vector3 c = TileCentre(i);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(o.get());
    // The world holds a raw pointer to the tile. Growing the vector moves only the owning
    // pointers, so the tile's address stays valid.
    tiles.push_back(std::move(o));
  }
  // Bullet's height leaves out the round caps: 1.2 + 2 * 0.3 gives the 1.8 of the engine's
  // capsule.
  btCapsuleShape capsule(0.3f, 1.2f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kRunners; ++i) {
    btVector3 inertia;
    capsule.calculateLocalInertia(1, inertia);
    auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &capsule, inertia));
    Vector3 f = RunnerFeet(i);
    // A Bullet body's origin is the capsule's middle, hence 0.9 above the feet; the same amount is
    // taken off again before the floor check.
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(f.x, f.y + 0.9f, f.z)));
    // The counterpart of the frozen rotation in the engine's scene.
    b->setAngularFactor(btVector3(0, 0, 0));
    b->setSleepingThresholds(0.15f, 0.2f);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  std::vector<btTransform> poses(kRunners);
  long step = 0;
  int touching = 0;
  auto once = [&] {
    for (int i = 0; i < kRunners; ++i) {
      Vector3 v = RunnerVelocity(i, step);
      bodies[i]->setLinearVelocity(btVector3(v.x, bodies[i]->getLinearVelocity().y(), v.z));
      // Setting a velocity does not wake a sleeping body, so each one is woken before the step.
      bodies[i]->activate();
    }
    // With zero substeps allowed Bullet takes one step of exactly the time given, without its own
    // accumulator or interpolation.
    world.stepSimulation(kDt, 0, kDt);
    for (int i = 0; i < kRunners; ++i) poses[i] = bodies[i]->getWorldTransform();
    // What any contact report must read at least.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
      touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    ++step;
  };
  for (int i = 0; i < 10; ++i) once();
  for (auto _ : state) once();
  benchmark::DoNotOptimize(poses);
  benchmark::DoNotOptimize(touching);
  std::vector<Vector3> feet;
  for (const btTransform& t : poses) feet.emplace_back(t.getOrigin().x(), t.getOrigin().y() - 0.9f, t.getOrigin().z());
  if (!OnTheFloor(feet)) state.SkipWithError("a runner left the floor");
  // The bodies, tiles and shapes are declared after the world and so destroyed before it; they are
  // taken out first so that its destructor meets no dangling pointers.
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& o : tiles) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_StepRawBullet25Capsules200Tiles);

void BM_Nav25AgentsReplanEveryFrame(benchmark::State& state) {
  World world;
  auto box = [](Vector3 c, Vector3 s) {
    auto* go = GameObject::Create("Geometry");
    go->transform()->SetPosition(c);
    go->AddComponent<BoxCollider>()->SetSize(s);
  };
  box(Vector3(0, -0.5f, 0), Vector3(30, 1, 30));
  // Six obstacles in two rows, at x = -8, 0, 8 and z = -5, 5, standing on the floor's top at y =
  // 0. For i = 4 the centre is (0, 1, 5).
  for (int i = 0; i < 6; ++i) box(Vector3(float(i % 3) * 8 - 8, 1, float(i / 3) * 10 - 5), Vector3(3, 2, 1.5f));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kRunners; ++i) {
    auto* go = GameObject::Create("Agent");
    go->transform()->SetPosition(Vector3(float(i % 5) * 2 - 4, 0, float(i / 5) * 2 - 12));
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  NavSystem& nav = world.GetSystem<NavSystem>();
  // The first navigation step runs untimed, so its one-off work does not count.
  nav.OnFixedStep(kDt);
  // The fixed seed gives each run the same sequence of destinations. They stay within 13 of the
  // middle, 2 units inside the floor's edge.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-13, 13);
  for (auto _ : state) {
    // Fresh targets before every step, so no agent can go on with the path of the step before.
    for (NavMeshAgent* a : agents) a->SetDestination(Vector3(u(rng), 0, u(rng)));
    nav.OnFixedStep(1.0f / 60);
  }
  benchmark::DoNotOptimize(agents[0]->transform()->position());
}
BENCHMARK(BM_Nav25AgentsReplanEveryFrame);

}  // namespace
