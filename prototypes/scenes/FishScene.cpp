/*
 * Builds the side-view sea from back to front: colour bands and a surface strip, then sand, rocks,
 * weed and bubble vents, then the fish, the following camera and the stick. Heights are measured
 * from kFloorY, so moving the floor moves the scenery with it. The fish's limits live in
 * PlayerFish and do not follow. The camera gets its ClampCam only after the fish exists, because
 * it needs the fish as its target.
 */
#include <cmath>
#include <random>

#include "core/scenes/ShellStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "prototypes/ClampCam.h"
#include "prototypes/PlayerFish.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "prototypes/scenes/PrototypeStage.h"

namespace prototypes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

constexpr float kFloorY = -7.4f;  // the fish is held at -7: its belly brushes the sand

// The sea floor is laid out the same way every time, without touching the game's random numbers.
struct Layout {
  // The seed is fixed and each Layout starts its own sequence.
  std::mt19937 rng{7};
  float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
};

// The sea behind the fish in bands, darker with depth, and the bright surface above.
void BuildWater(Transform* sea) {
  constexpr int kBands = 8;
  const Color deep(0.04f, 0.16f, 0.36f), shallow(0.22f, 0.62f, 0.86f);
  for (int i = 0; i < kBands; ++i) {
    // Runs from 0 at the lowest band to 1 at the highest, which is why the divisor is kBands - 1.
    const float t = static_cast<float>(i) / (kBands - 1);
    auto m = Mat(Color::Lerp(deep, shallow, t), "Water");
    m->emission = Color::Lerp(deep, shallow, t) * 0.55f;
    // Bands are 4.5 apart but 4.6 high, so neighbours overlap by 0.1 and no gap shows. The stack
    // is counted from 2 below the floor: the first centre is at -7.15.
    Part(sea, "Band", PrimitiveType::Quad, Vector3(0, kFloorY - 2 + i * 4.5f + 2.25f, 14), Vector3(150, 4.6f, 1), m);
  }
  auto surface = Mat(Color(0.75f, 0.93f, 1.0f), "Surface", "stripes");
  surface->emission = Color(0.45f, 0.6f, 0.7f);
  // Its lower edge meets the nominal top of the stack at 26.6. At z = 13.9 it lies just in front
  // of the bands, which stand at 14.
  Part(sea, "Surface", PrimitiveType::Quad, Vector3(0, kFloorY - 2 + kBands * 4.5f + 0.4f, 13.9f), Vector3(150, 0.8f, 1),
       surface);
}

// Sand, rocks and weed along the bottom, and bubbles rising from it.
void BuildBottom(Transform* sea) {
  // 3 high and centred 1.5 below kFloorY, so the top of the sand is exactly at kFloorY.
  Part(sea, "Sand", PrimitiveType::Cube, Vector3(0, kFloorY - 1.5f, 6), Vector3(150, 3, 20),
       Mat(Color(0.93f, 0.82f, 0.58f), "Sand", "dots"));
  auto rock = Mat(Color(0.42f, 0.45f, 0.52f), "Rock");
  auto rockDark = Mat(Color(0.30f, 0.33f, 0.40f), "RockDark");
  auto weed = Mat(Color(0.16f, 0.62f, 0.34f), "Weed");
  auto weedLight = Mat(Color(0.42f, 0.80f, 0.36f), "WeedLight");
  // Rocks, weed and vents draw from this one sequence in turn, so adding or removing a draw shifts
  // everything placed after it.
  Layout rnd;
  for (int i = 0; i < 14; ++i) {
    const float x = -60 + i * 9.0f + rnd.Range(-2.0f, 2.0f);
    const float size = rnd.Range(2.0f, 4.2f);
    // The centre is only a fifth of the size above the sand, so the lower part of the rock is
    // buried.
    Part(sea, "Rock", PrimitiveType::Sphere, Vector3(x, kFloorY + size * 0.2f, rnd.Range(3.0f, 8.0f)),
         Vector3(size * 1.4f, size, size), i % 2 ? rock : rockDark, Vector3(0, 0, rnd.Range(-15.0f, 15.0f)));
  }
  for (int i = 0; i < 18; ++i) {
    const float x = -62 + i * 7.3f + rnd.Range(-1.5f, 1.5f);
    const float z = rnd.Range(2.0f, 9.0f);
    GameObject* tuft = GameObject::Create("Weed", sea);
    tuft->transform()->SetLocalPosition(Vector3(x, kFloorY, z));
    // A stalk of three leaning segments.
    float lean = rnd.Range(-12.0f, 12.0f);
    Vector3 at(0, 0, 0);
    // Segments shorten from 2.2 for the first to 1.3 for the fourth, each starting where the last
    // one ended.
    for (int s = 0; s < 4; ++s) {
      const float len = 2.2f - s * 0.3f;
      const float rad = lean * 3.14159265f / 180;
      // This is the up direction turned by the lean: a positive angle tips the stalk toward -x,
      // matching the rotation given to the leaf.
      const Vector3 mid = at + Vector3(-std::sin(rad), std::cos(rad), 0) * len * 0.5f;
      Part(tuft->transform(), "Leaf", PrimitiveType::Capsule, mid, Vector3(0.36f, len * 0.5f, 0.36f),
           s % 2 ? weedLight : weed, Vector3(0, 0, lean));
      at = at + Vector3(-std::sin(rad), std::cos(rad), 0) * len;
      // The lean builds up along the stalk: from at most 12 degrees at the root it can reach 72 by
      // the fourth segment.
      lean += rnd.Range(-20.0f, 20.0f);
    }
  }
  for (int i = 0; i < 19; ++i) {
    GameObject* vent = GameObject::Create("Bubbles", sea);
    vent->transform()->SetLocalPosition(Vector3(-63 + i * 7.0f + rnd.Range(-2.0f, 2.0f), kFloorY, rnd.Range(1.0f, 5.0f)));
    // Turns the vent's forward axis from +z to straight up.
    vent->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    auto* bubbles = vent->AddComponent<engine::ParticleSystem>();
    bubbles->startLifetime = engine::ParticleRange(7, 11);
    bubbles->startSpeed = engine::ParticleRange(1.2f, 2.4f);
    bubbles->startSize = engine::ParticleRange(0.18f, 0.5f);
    bubbles->startColor = Color(0.85f, 0.95f, 1.0f, 0.55f);
    bubbles->rateOverTime = 1.5f;
    bubbles->shapeAngle = 8;
    bubbles->shapeRadius = 0.6f;
    // Leaves headroom: 1.5 a second living at most 11 seconds is about 17 bubbles at once.
    bubbles->maxParticles = 24;
  }
}

// An orange clownish fish facing +x: its tilting body is the first child.
PlayerFish* BuildFish() {
  GameObject* root = GameObject::Create("PlayerFish");
  root->transform()->SetPosition(Vector3(0, 1, 0));
  // Must stay the root's first child, because PlayerFish tilts child 0. The visible parts hang
  // under it so that they tilt together.
  GameObject* body = GameObject::Create("Body", root->transform());
  Transform* b = body->transform();
  auto orange = Mat(Color(1.0f, 0.52f, 0.12f), "FishBody", "stripes");
  orange->patternColor = Color(1, 1, 1, 1);
  orange->patternStrength = 0.85f;
  orange->textureScale = engine::Vector2(3, 1);
  auto fin = Mat(Color(0.98f, 0.36f, 0.10f), "Fin");
  auto white = Mat(Color(0.98f, 0.98f, 1.0f), "Eye");
  auto black = Mat(Color(0.05f, 0.05f, 0.08f), "Pupil");
  Part(b, "Torso", PrimitiveType::Sphere, Vector3(0, 0, 0), Vector3(2.2f, 1.3f, 0.9f), orange);
  Part(b, "Tail", PrimitiveType::Cone, Vector3(-1.35f, 0, 0), Vector3(1.1f, 0.8f, 0.25f), fin, Vector3(0, 0, -90));
  Part(b, "TopFin", PrimitiveType::Cone, Vector3(-0.1f, 0.7f, 0), Vector3(0.7f, 0.55f, 0.14f), fin, Vector3(0, 0, 25));
  Part(b, "SideFin", PrimitiveType::Sphere, Vector3(0.1f, -0.25f, -0.45f), Vector3(0.55f, 0.3f, 0.1f), fin,
       Vector3(0, 0, -30));
  // Negative z is the side toward the camera. PlayerFish mirrors only x, so the eye stays on the
  // visible side when the fish turns round.
  Part(b, "Eye", PrimitiveType::Sphere, Vector3(0.72f, 0.22f, -0.33f), Vector3(0.38f, 0.38f, 0.2f), white);
  Part(b, "Pupil", PrimitiveType::Sphere, Vector3(0.78f, 0.22f, -0.42f), Vector3(0.18f, 0.18f, 0.08f), black);
  auto* fish = root->AddComponent<PlayerFish>();
  // PlayerFish applies this factor twice, so a full push swims at 4 units a second.
  fish->moveSpeed = 2;
  return fish;
}

}  // namespace

void BuildFishScene() {
  engine::BatchScope batch(engine::World::current());
  engine::Camera* camera = shell::MakeCamera(Vector3(0, 3, ClampCam::kZ), Vector3(0, 3, 0), Color(0.05f, 0.18f, 0.38f));
  shell::MakeSun();
  GameObject* sea = GameObject::Create("Sea");
  BuildWater(sea->transform());
  BuildBottom(sea->transform());
  PlayerFish* fish = BuildFish();
  camera->gameObject()->AddComponent<ClampCam>()->player = fish->gameObject();
  AddStickCanvas("Drag the stick to swim");
}

}  // namespace prototypes
