// The moving world end to end: capsules dropped on tiles, a walker against a wall, a ragdoll
// that falls and gets up, and agents walking round an obstacle; stepped headless, then run
// in a window under a virtual display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Humanoid.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

using namespace engine;

namespace {

const Color kTileA(0.93f, 0.76f, 0.45f, 1);  // sand
const Color kTileB(0.30f, 0.68f, 0.62f, 1);  // teal
const Color kCapsule(0.92f, 0.18f, 0.66f, 1);

// The floor: 4 x 10 tiles of 2 x 2, top at y = 0, from x = -4 to 4 and z = -8 to 12.
constexpr int kTileColumns = 4, kTileRows = 10;
constexpr float kFloorMinX = -4, kFloorMaxX = 4, kFloorMinZ = -8, kFloorMaxZ = 12;

// The wall the walker meets: its near face at x = 2.
constexpr float kWallFace = 2;
// The obstacle between the agents and their goals.
constexpr float kObstacleMinX = -2, kObstacleMaxX = 2, kObstacleMinZ = 8.6f, kObstacleMaxZ = 9.4f;

GameObject* Solid(const char* name, PrimitiveType shape, Vector3 at, Vector3 size, Color color) {
  GameObject* go = Primitives::Create(shape, name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(size);
  go->GetComponent<MeshRenderer>()->material()->color = color;
  return go;
}

// Walks its controller along `speed` every frame, falling under gravity.
class Walker : public Behaviour {
 public:
  Vector3 speed{2, 0, 0};
  float furthestX = -1e9f;
  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    cc->SimpleMove(speed);
    furthestX = std::max(furthestX, transform()->position().x);
  }
};

// Knocks its humanoid over a while after the start and records the ragdoll's events; the
// ragdoll blends back to its animation by itself.
class Stuntman : public Behaviour {
 public:
  Ref<Humanoid> who;
  float pushAfter = 0.6f;
  int hits = 0, blendEnds = 0;
  float lowestHead = 1e9f;
  double pushedAt = -1, stoodAt = -1;

  void Start() override {
    start_ = Time::time();
    Ragdoll* r = who->ragdoll();
    r->onHit.push_back([this] { ++hits; });
    r->onBlendEnd.push_back([this] {
      ++blendEnds;
      stoodAt = Time::time();
    });
  }
  void Update() override {
    if (pushedAt < 0 && Time::time() - start_ >= pushAfter) {
      pushedAt = Time::time();
      // On the head, away from the camera: it falls on its back.
      who->ragdoll()->StartRagdoll(who->skeleton()->GetBone(HumanBone::Head), Vector3(0, 0, 5), ForceMode::Impulse);
    }
  }
  void LateUpdate() override { lowestHead = std::min(lowestHead, head()); }
  float head() const { return who->skeleton()->GetBone(HumanBone::Head)->position().y; }

 private:
  double start_ = 0;
};

// Sends each agent to its goal once it stands on the mesh, and watches that no one walks
// through the obstacle.
class Dispatcher : public Behaviour {
 public:
  struct Leg {
    Ref<NavMeshAgent> agent;
    Vector3 goal;
    bool sent = false;
  };
  std::vector<Leg> legs;
  int framesInsideObstacle = 0;
  void Update() override {
    for (Leg& l : legs) {
      if (!l.sent && l.agent->isOnNavMesh()) l.sent = l.agent->SetDestination(l.goal);
      Vector3 p = l.agent->transform()->position();
      if (p.x > kObstacleMinX && p.x < kObstacleMaxX && p.z > kObstacleMinZ && p.z < kObstacleMaxZ)
        ++framesInsideObstacle;
    }
  }
};

struct Playground {
  std::vector<Ref<GameObject>> tiles;
  std::vector<Ref<Rigidbody>> capsules;
  Ref<CharacterController> walker;
  Ref<Walker> walk;
  Ref<Stuntman> stunt;
  Ref<Dispatcher> dispatch;
};

void BuildPlayground(World& world, Playground& p) {
  world.BeginBatch();
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition(Vector3(0, 10.5f, -11.5f));
  camGo->transform()->LookAt(Vector3(0, 0, -2));
  camGo->AddComponent<Camera>()->backgroundColor = Color(0.10f, 0.12f, 0.20f, 1);
  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles(Vector3(50, -25, 0));
  sun->AddComponent<Light>();

  for (int row = 0; row < kTileRows; ++row)
    for (int col = 0; col < kTileColumns; ++col) {
      Vector3 at(kFloorMinX + 1 + 2 * col, -0.2f, kFloorMinZ + 1 + 2 * row);
      GameObject* tile = Solid("Tile", PrimitiveType::Cube, at, Vector3(2, 0.4f, 2), (row + col) % 2 ? kTileB : kTileA);
      tile->AddComponent<BoxCollider>();
      p.tiles.push_back(tile);
    }

  // Capsules dropped over the front rows, tilted this way and that, far enough apart to land
  // each on the tiles.
  const float xs[] = {-2.6f, -1.3f, 0, 1.3f, 2.6f};
  for (int i = 0; i < 5; ++i) {
    GameObject* c = Solid("Capsule", PrimitiveType::Capsule, Vector3(xs[i], 2.0f + 0.8f * i, i % 2 ? -4.0f : -5.6f),
                          Vector3(0.6f, 0.6f, 0.6f), kCapsule);
    c->transform()->SetEulerAngles(Vector3(25.0f * i, 40.0f * i, 15 + 30.0f * i));
    c->AddComponent<CapsuleCollider>();
    auto* body = c->AddComponent<Rigidbody>();
    body->SetAngularDrag(1.5f);  // nothing else stops a capsule rolling on its side
    p.capsules.push_back(body);
  }

  // A walker heading right along z = 0 into a wall.
  Solid("Wall", PrimitiveType::Cube, Vector3(kWallFace + 0.2f, 0.8f, 0), Vector3(0.4f, 1.6f, 2.2f), Color(0.62f, 0.62f, 0.68f, 1))
      ->AddComponent<BoxCollider>();
  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition(Vector3(-3, 0.05f, 0));
  p.walker = walker->AddComponent<CharacterController>();
  p.walker->SetRadius(0.4f);
  p.walker->SetHeight(1.8f);
  p.walker->SetCenter(Vector3(0, 0.9f, 0));
  p.walk = walker->AddComponent<Walker>();
  GameObject* body = Solid("Body", PrimitiveType::Capsule, Vector3(-3, 0.95f, 0), Vector3(0.8f, 0.9f, 0.8f),
                           Color(0.2f, 0.45f, 0.95f, 1));
  body->transform()->SetParent(walker->transform(), true);

  // A stuntman facing the camera, knocked onto his back.
  HumanoidLook look;
  look.name = "Stuntman";
  look.cloth = Color(0.95f, 0.80f, 0.15f, 1);
  Humanoid* h = Humanoid::Build(nullptr, look);
  h->transform()->SetPosition(Vector3(-1.5f, 0, 3.5f));
  h->transform()->SetEulerAngles(Vector3(0, 180, 0));
  h->ragdoll()->blendBackAfter = 1.5f;
  h->ragdoll()->blendSeconds = 0.6f;
  p.stunt = h->gameObject()->AddComponent<Stuntman>();
  p.stunt->who = h;

  // Three agents on the near side of the obstacle, each sent across to the far side.
  Solid("Obstacle", PrimitiveType::Cube, Vector3(0, 0.6f, (kObstacleMinZ + kObstacleMaxZ) / 2),
        Vector3(kObstacleMaxX - kObstacleMinX, 1.2f, kObstacleMaxZ - kObstacleMinZ), Color(0.55f, 0.22f, 0.18f, 1))
      ->AddComponent<BoxCollider>();
  GameObject* dispatcher = GameObject::Create("Dispatcher");
  p.dispatch = dispatcher->AddComponent<Dispatcher>();
  const float starts[] = {-1, 0, 1};
  for (float x : starts) {
    GameObject* a = GameObject::Create("Agent");
    a->transform()->SetPosition(Vector3(x, 0, 6.5f));
    auto* agent = a->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->acceleration = 20;
    agent->stoppingDistance = 0.3f;
    Solid("AgentBody", PrimitiveType::Cylinder, Vector3(x, 0.6f, 6.5f), Vector3(0.7f, 0.6f, 0.7f), Color(1, 0.5f, 0.1f, 1))
        ->transform()
        ->SetParent(a->transform(), true);
    p.dispatch->legs.push_back({agent, Vector3(-x, 0, 11), false});
  }
  world.EndBatch();
}

bool OnATile(const Vector3& at) {
  RaycastHit hit;
  if (!Physics::Raycast(at + Vector3(0, 0.05f, 0), Vector3::down, hit, 3, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore))
    return false;
  // The capsule's own collider is skipped by starting inside it (rays miss convex shapes
  // from inside); what is below is a tile.
  return hit.collider && hit.collider->gameObject()->name == "Tile";
}

}  // namespace

TEST(ShowcaseWorld, HeadlessEverythingSettlesWhereItShould) {
  test::TestWorld tw;
  Playground p;
  BuildPlayground(tw.world, p);
  float lyingHead = 1e9f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    tw.Frames(1);
    if (p.stunt->pushedAt >= 0 && p.stunt->stoodAt < 0 && p.stunt->who->ragdoll()->isRagdoll())
      lyingHead = std::min(lyingHead, p.stunt->head());
  }

  // Capsules: at rest, lying or standing on a tile, none fallen through or off.
  for (std::size_t i = 0; i < p.capsules.size(); ++i) {
    SCOPED_TRACE("capsule " + std::to_string(i));
    Rigidbody* c = p.capsules[i];
    Vector3 at = c->position();
    EXPECT_LT(c->velocity().magnitude(), 0.05f);
    EXPECT_GT(at.y, 0.25f);  // a radius of 0.3 above the tile tops
    EXPECT_LT(at.y, 0.65f);  // half of 1.2 when standing on end
    EXPECT_GT(at.x, kFloorMinX);
    EXPECT_LT(at.x, kFloorMaxX);
    EXPECT_GT(at.z, kFloorMinZ);
    EXPECT_TRUE(OnATile(at)) << at.x << ", " << at.y << ", " << at.z;
  }

  // The walker: against the wall (its radius and skin from the face), no further, grounded.
  Vector3 w = p.walker->transform()->position();
  EXPECT_NEAR(w.x, kWallFace - p.walker->radius() - p.walker->skinWidth, 0.05f);
  EXPECT_LT(p.walk->furthestX, kWallFace - p.walker->radius());
  EXPECT_NEAR(w.z, 0, 0.05f);
  EXPECT_NEAR(w.y, 0, 0.06f);
  EXPECT_TRUE(p.walker->collisionFlags() & CollisionFlags::Sides);
  EXPECT_TRUE(p.walker->isGrounded());

  // The ragdoll: knocked down once, lay on the floor, blended back once and stands idling.
  Stuntman* s = p.stunt;
  EXPECT_EQ(s->hits, 1);
  EXPECT_EQ(s->blendEnds, 1);
  EXPECT_LT(lyingHead, 0.6f);
  EXPECT_GT(lyingHead, -0.1f);
  ASSERT_GE(s->stoodAt, 0);
  EXPECT_GT(s->stoodAt - s->pushedAt, 1.5 + 0.6 - 0.1);  // lay its delay, then blended
  EXPECT_FALSE(s->who->ragdoll()->isRagdoll());
  EXPECT_FALSE(s->who->ragdoll()->isBlending());
  EXPECT_TRUE(s->who->skeleton()->followAnimator);
  EXPECT_GT(s->head(), 1.3f);

  // The agents: round the obstacle, never through it, each stopped short of its goal.
  Dispatcher* d = p.dispatch;
  EXPECT_EQ(d->framesInsideObstacle, 0);
  for (const Dispatcher::Leg& l : d->legs) {
    EXPECT_TRUE(l.sent);
    Vector3 at = l.agent->transform()->position();
    float left = Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(l.goal.x, 0, l.goal.z));
    EXPECT_LT(left, l.agent->stoppingDistance + 0.15f) << "agent at " << at.x << ", " << at.z;
    EXPECT_GT(at.z, kObstacleMaxZ);
    EXPECT_LT(l.agent->velocity().magnitude(), 0.1f);
  }
}

TEST(ShowcaseWorld, WindowRunsTheWorldAndTheScreenshotShowsIt) {
  TOLLIVEX_VIRTUAL_DISPLAY(x);

  test::TestWorld tw;
  Playground p;
  BuildPlayground(tw.world, p);
  const std::string shot = (tw.dir.path() / "world.png").string();
  DesktopResult r = test::RunWindowed(x, tw.world, 4, shot, "TOLLIVEX_KEEP_WORLD_SHOT");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(r.frames, 1);
  ASSERT_EQ(r.screenshot, shot);

  test::Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  ASSERT_EQ(pic.width(), 540);
  ASSERT_EQ(pic.height(), 960);
  // Shading changes brightness, not the hue much: tell the colours by their channels' order.
  auto sand = [](test::Pixel q) { return q.r > 170 && q.g > 140 && q.b < q.g - 50; };
  auto teal = [](test::Pixel q) { return q.g > 120 && q.g > q.r + 60 && q.b > q.r + 50; };
  auto magenta = [](test::Pixel q) { return q.r > 100 && q.r > q.g + 60 && q.b > q.g + 40; };
  EXPECT_GT(pic.Count(sand), 5000) << "sand tiles";
  EXPECT_GT(pic.Count(teal), 5000) << "teal tiles";
  EXPECT_GT(pic.Count(magenta), 300) << "capsules";

  // Each capsule is drawn where the world has it, lit from above on its upper side (the sun
  // shines down on it whichever way it lies), and none has fallen through the floor.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto litMagenta = [](test::Pixel q) { return q.r > 200 && q.b > 150 && q.g < 120; };
  for (Rigidbody* c : p.capsules) {
    Vector3 at = c->position();
    EXPECT_GT(at.y, 0.2f);
    Vector3 s = cam->WorldToScreenPoint(at + Vector3(0, 0.25f, 0));
    int lit = pic.Count(litMagenta, Rect(s.x - 3, s.y - 3, 6, 6));
    EXPECT_GT(lit, 10) << "capsule at " << at.x << ", " << at.z << " drawn at " << s.x << ", " << s.y;
  }
}
