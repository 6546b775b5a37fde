/*
 * Shows two placement helpers at work: InitManager gets a path, a prefab and a count for a queue,
 * and Tmp gets a ring of markers to fill with monsters. The prefabs are factories that build a
 * fresh model when run. Tmp is run during the build, so its markers must already be in place.
 */
#include <cmath>
#include <string>

#include "core/scenes/ShellStage.h"
#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "minigames/glass_bridge/scenes/GrumboModel.h"
#include "minigames/glass_bridge/Dudur_Grumbo_manager.h"
#include "prototypes/InitManager.h"
#include "prototypes/Tmp.h"
#include "prototypes/scenes/PrototypeScenes.h"
#include "prototypes/scenes/PrototypeStage.h"

namespace prototypes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr int kQueue = 14;
constexpr float kRingRadius = 15;

engine::Prefab Figure() {
  return engine::Prefab("QueueFigure", [] {
    engine::HumanoidLook look;
    look.name = "QueueFigure";
    look.cloth = Color(0.16f, 0.62f, 0.55f);
    look.ragdoll = false;
    return engine::Humanoid::Build(nullptr, look)->gameObject();
  });
}

engine::Prefab Monster() {
  return engine::Prefab("Grumbo", [] { return Brenvik3::BuildGrumbo(nullptr, Vector3(0, 0, 0))->gameObject(); });
}

// A queue along a bent path, with a painted line under it.
void BuildQueue() {
  GameObject* queue = GameObject::Create("Queue");
  auto* line = queue->AddComponent<InitManager>();
  line->points = {Vector3(-9, 0, -4), Vector3(-2, 0, -4), Vector3(3, 0, 2), Vector3(9, 0, 2)};
  line->prefab = Figure();
  line->soLuong_prefab = kQueue;
  auto paint = Mat(Color(1.0f, 0.85f, 0.25f), "QueueLine");
  // Starts at 1 because each strip joins a point to the one before it: four points give three
  // strips.
  for (size_t i = 1; i < line->points.size(); ++i) {
    const Vector3 a = line->points[i - 1], b = line->points[i];
    const Vector3 mid = (a + b) * 0.5f;
    // Yaw 0 points along +z, hence x before z. The first strip runs along +x and gets 90 degrees;
    // the middle one, 5 across and 6 ahead, gets about 39.8.
    const float yaw = std::atan2(b.x - a.x, b.z - a.z) * 180 / 3.14159265f;
    // The extra 0.25 equals the strip's width, so each end reaches half a width past its point and
    // the bends close without a notch.
    Part(nullptr, "QueueLine", PrimitiveType::Cube, Vector3(mid.x, 0.01f, mid.z),
         Vector3(0.25f, 0.02f, Vector3::Distance(a, b) + 0.25f), paint, Vector3(0, yaw, 0));
  }
}

// 23 markers in a ring facing its middle; Tmp puts a monster on each.
void BuildMonsterRing() {
  GameObject* ring = GameObject::Create("Markers");
  ring->transform()->SetPosition(Vector3(0, 0, 4));
  auto pad = Mat(Color(0.55f, 0.36f, 0.85f), "MarkerPad");
  for (int i = 0; i < Tmp::kMarkers; ++i) {
    // Markers are 360 / 23, about 15.7 degrees, apart, starting at +z.
    const float a = 2 * 3.14159265f * i / Tmp::kMarkers;
    GameObject* marker = GameObject::Create("Marker_" + std::to_string(i), ring->transform());
    marker->transform()->SetLocalPosition(Vector3(std::sin(a) * kRingRadius, 0, std::cos(a) * kRingRadius));
    // The added half turn makes a marker look inward: marker 0 stands at z = +15 from the centre
    // and faces -z.
    marker->transform()->SetLocalEulerAngles(Vector3(0, a * 180 / 3.14159265f + 180, 0));
    // Pads stay at the top of the scene, since Tmp counts the ring's direct children as markers.
    // They therefore need the marker's world position.
    Part(nullptr, "Pad", PrimitiveType::Cylinder, marker->transform()->position() + Vector3(0, 0.01f, 0),
         Vector3(2.2f, 0.01f, 2.2f), pad);
  }
  auto* tmp = ring->AddComponent<Tmp>();
  tmp->root = ring->transform();
  tmp->grumbo = Monster();
  // Runs last, once root, prefab and all the markers are set.
  tmp->change();
}

}  // namespace

void BuildDressingScene() {
  engine::BatchScope batch(engine::World::current());
  shell::MakeCamera(Vector3(0, 40, 34), Vector3(0, 0, 5), Color(0.78f, 0.88f, 0.96f), 50);
  shell::MakeSun();
  shell::MakeFloor(Vector3(0, -0.5f, 4), Vector3(44, 1, 44), Color(0.62f, 0.80f, 0.52f), "checker");
  BuildQueue();
  BuildMonsterRing();
}

}  // namespace prototypes
