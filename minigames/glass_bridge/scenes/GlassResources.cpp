/*
 * Builds the bridge's row, goal and particle effects from primitives and registers a builder for
 * each under the name it is loaded by. RegisterGlassResources is the entry point and has to run
 * before anything asks for those names. The glass, steel, streak and wood materials are each made
 * on first use and then shared, so altering one in place alters everything that wears it.
 */
#include "minigames/glass_bridge/scenes/GlassResources.h"

#include <string>

#include "core/sound/SoundObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "minigames/glass_bridge/ActiveBrokenGlass.h"
#include "minigames/glass_bridge/GlassMaterials.h"
#include "minigames/glass_bridge/GoalGlassObj.h"
#include "minigames/glass_bridge/ManageGlassObj.h"

namespace Brenvik3 {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;
using L = GlassLayout;

MaterialPtr Mat(Color c, const char* name) { return engine::Material::Create(c, name); }

// Steel, Streak, Wood and GlassPaneMaterial keep their material in a function-local static, so
// repeated builds reuse one object instead of making a new material for each row.
MaterialPtr Steel() {
  static MaterialPtr m = [] {
    auto s = Mat(Color(0.30f, 0.34f, 0.42f), "GlassSteel");
    s->emission = Color(0.02f, 0.03f, 0.05f);
    return s;
  }();
  return m;
}

MaterialPtr Streak() {
  static MaterialPtr m = [] {
    auto s = Mat(Color(1, 1, 1, 0.55f), "GlassStreak");
    s->emission = Color(0.45f, 0.5f, 0.55f);
    return s;
  }();
  return m;
}

MaterialPtr Wood() {
  static MaterialPtr m = [] {
    auto w = Mat(Color(0.72f, 0.50f, 0.30f), "GoalWood");
    w->texture = "stripes";
    w->textureScale = engine::Vector2(1, 6);
    w->patternStrength = 0.12f;
    return w;
  }();
  return m;
}

// A pane: a glass slab to stand on (its centre 0.05 below the deck line), a sheen on its top
// that the hint colours (the first child's first child) and two light streaks.
GameObject* BuildPane(const char* name, engine::Transform* row, float x) {
  GameObject* pane = engine::CreateSolidPrimitive(PrimitiveType::Cube, name, row);
  pane->transform()->SetLocalPosition(Vector3(x, 0, 0));
  // Children inherit this scale, so their positions and sizes are fractions of the pane. The sheen
  // at y 0.56 with height 0.12 starts at 0.50, the slab's top face, and ends at 0.62; the streaks
  // span 0.65 to 0.75 and so float just above it.
  pane->transform()->SetLocalScale(Vector3(L::kPaneWidth, 0.1f, L::kPaneDepth));
  pane->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(GlassPaneMaterial());
  // Added before the streaks, because the sheen is reached by child index and not by name.
  GameObject* holder = engine::AddPartGroup(pane->transform(), "Holder");
  engine::AddPart(holder->transform(), "Sheen", PrimitiveType::Cube, Vector3(0, 0.56f, 0), Vector3(0.97f, 0.12f, 0.97f),
                  GlassPaneMaterial());
  engine::AddPart(pane->transform(), "Streak", PrimitiveType::Cube, Vector3(-0.12f, 0.7f, 0.08f),
                  Vector3(0.022f, 0.1f, 0.26f), Streak(), Vector3(0, 35, 0));
  engine::AddPart(pane->transform(), "Streak", PrimitiveType::Cube, Vector3(0.0f, 0.7f, -0.02f),
                  Vector3(0.012f, 0.1f, 0.16f), Streak(), Vector3(0, 35, 0));
  return pane;
}

GameObject* BuildRow() {
  GameObject* row = GameObject::Create("GlassRow");
  // The panes first: the row's first two children.
  BuildPane("Glass_1", row->transform(), -L::kPaneX);
  BuildPane("Glass_2", row->transform(), L::kPaneX);
  // The steel frame around them, seen from far above the drop.
  const float half = L::kRowSpacing * 0.5f;
  // A pane's outer edge is at 1.45 + 1.15 = 2.6 and a rail's inner edge at 2.75 - 0.11 = 2.64, so
  // the glass clears the steel. The rails are one row spacing long, which lets neighbouring rows
  // join end to end.
  for (float x : {-L::kRailX, L::kRailX})
    engine::AddPart(row->transform(), "Rail", PrimitiveType::Cube, Vector3(x, -0.12f, 0),
                    Vector3(0.22f, 0.3f, L::kRowSpacing), Steel());
  engine::AddPart(row->transform(), "Spine", PrimitiveType::Cube, Vector3(0, -0.2f, 0), Vector3(0.16f, 0.2f, L::kRowSpacing),
                  Steel());
  // With half at 2, the bar sits at z 1.9, in the open gap beyond the pane's edge at 1.2 and just
  // inside the row's end.
  engine::AddPart(row->transform(), "Cross", PrimitiveType::Cube, Vector3(0, -0.2f, half - 0.1f),
                  Vector3(L::kRailX * 2, 0.14f, 0.14f), Steel());
  auto* rowGlass = row->AddComponent<ManageGlassObj>();
  rowGlass->matGlass = GlassPaneMaterial();
  rowGlass->matFlor = GlassPaneMaterial();
  auto* source = row->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* sound = row->AddComponent<SoundObject>();
  Data_Sound crack;
  crack.clip = engine::AudioClip::Load("glass_crack_hit");
  sound->listDataSound.push_back(crack);
  return row;
}

GameObject* BuildGoal() {
  GameObject* goal = GameObject::Create("GoalObjectWood");
  engine::Transform* g = goal->transform();
  // An empty marker at the same point as goalPos; being made first, it is the goal's child 0.
  GameObject* landing = engine::AddPartGroup(g, "Landing", Vector3(0, 0, 2.6f));
  (void)landing;
  auto* goalGlass = goal->AddComponent<GoalGlassObj>();
  GameObject* deck = engine::CreateSolidPrimitive(PrimitiveType::Cube, "GoalDeck", g);
  // Centre -0.4 with height 0.8 puts the walking surface at the goal's own y of 0, and the deck
  // runs from z 0.8 to 9.6. The pillar below starts at -0.8, the deck's underside, and ends at
  // -22, which is world -10 for a goal placed at deck height 12.
  deck->transform()->SetLocalPosition(Vector3(0, -0.4f, 5.2f));
  deck->transform()->SetLocalScale(Vector3(8, 0.8f, 8.8f));
  deck->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(Wood());
  // The goal's pillar down to the floor below.
  engine::AddPart(g, "Pillar", PrimitiveType::Cube, Vector3(0, -11.4f, 5.2f), Vector3(6, 21.2f, 7.6f),
                  Mat(Color(0.93f, 0.72f, 0.80f), "GoalPillar"));
  auto gold = Mat(Color(1.0f, 0.80f, 0.20f), "GoalGold");
  gold->emission = Color(0.25f, 0.18f, 0.02f);
  auto red = Mat(Color(0.93f, 0.22f, 0.36f), "GoalArch");
  for (float x : {-3.4f, 3.4f})
    engine::AddPart(g, "Post", PrimitiveType::Cylinder, Vector3(x, 2.2f, 3.6f), Vector3(0.35f, 2.2f, 0.35f), red);
  engine::AddPart(g, "Banner", PrimitiveType::Cube, Vector3(0, 4.3f, 3.6f), Vector3(7.4f, 0.9f, 0.25f), red);
  engine::AddPart(g, "Star", PrimitiveType::Sphere, Vector3(0, 5.3f, 3.6f), Vector3(0.9f, 0.9f, 0.3f), gold);
  GameObject* trigger = GameObject::Create("GoalTrigger", g);
  trigger->tag = "goal";
  // The box covers z 1.4 to 7.8, so a body has to come 0.6 past the deck's front edge to touch it.
  // It reaches from 0.2 below the surface to 2.2 above.
  trigger->transform()->SetLocalPosition(Vector3(0, 1, 4.6f));
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(7.6f, 2.4f, 6.4f));
  GameObject* post = GameObject::Create("goalPos", g);
  post->tag = "goalPos";
  post->transform()->SetLocalPosition(Vector3(0, 0, 2.6f));
  GameObject* cam = GameObject::Create("WonCamPost", g);
  cam->transform()->SetLocalPosition(Vector3(2.2f, 2.4f, 8.4f));
  // LookAt takes a world point, so the local target is converted first. The camera stands beyond
  // the landing spot and looks back at it, towards the face of a body that arrives facing +z.
  cam->transform()->LookAt(g->TransformPoint(Vector3(0, 1.1f, 2.6f)));
  goalGlass->wonCamPost = cam->transform();
  return goal;
}

// A burst of soft particles.
GameObject* Burst(const char* name, Color color, int count, engine::ParticleRange speed, engine::ParticleRange size,
                  float gravity, float life, float angle = 60) {
  GameObject* go = GameObject::Create(name);
  // A turn of -90 about x points the object's local +z straight up.
  go->transform()->SetEulerAngles(Vector3(-90, 0, 0));
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->loop = false;
  fx->duration = 0.3f;
  // With no steady rate, the particles come from the single burst at time 0; the duration does not
  // spread them out.
  fx->rateOverTime = 0;
  fx->bursts = {{0, count}};
  // Lifetimes vary from 60% of `life` up to the whole, so a life of 1.4 gives 0.84 to 1.4 seconds
  // and the burst thins out gradually.
  fx->startLifetime = engine::ParticleRange(life * 0.6f, life);
  fx->startSpeed = speed;
  fx->startSize = size;
  fx->startColor = color;
  fx->gravityModifier = gravity;
  fx->shapeAngle = angle;
  fx->shapeRadius = 0.6f;
  // The cap must not drop below count, or part of the burst would be lost.
  fx->maxParticles = count + 4;
  return go;
}

GameObject* BrokenGlass() {
  GameObject* go = Burst("BrokenGlass", Color(0.75f, 0.95f, 1.0f, 0.9f), 36, {2, 5}, {0.08f, 0.22f}, 1.2f, 1.4f, 80);
  // A few shards that fall with the body.
  auto shard = GlassPaneMaterial();
  for (int i = 0; i < 5; ++i) {
    GameObject* piece = engine::CreateSolidPrimitive(PrimitiveType::Cube, "Shard", go->transform());
    // The five shards spread along x from -0.8 to 0.8. Burst has tilted the root, so while that
    // tilt stands the 0.2 given to shards 1 and 3 moves them level along z, not up.
    piece->transform()->SetLocalPosition(Vector3(-0.8f + 0.4f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2), 0));
    piece->transform()->SetLocalEulerAngles(Vector3(20.0f * static_cast<float>(i), 35.0f * static_cast<float>(i), 10));
    piece->transform()->SetLocalScale(Vector3(0.55f, 0.06f, 0.4f));
    piece->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(shard);
    piece->layer = 2;  // not ground for anyone's probe
    // A rigidbody of its own lets each shard tumble separately from the root and the others.
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetMass(0.2f);
    piece->AddComponent<ActiveBrokenGlass>();
  }
  return go;
}

}  // namespace

// Panes, sheens, shards and the start tiles share this one object. To change the look of a single
// pane, give its renderer another material.
std::shared_ptr<engine::Material> GlassPaneMaterial() {
  static MaterialPtr m = [] {
    auto g = Mat(Color(0.62f, 0.90f, 1.0f, 0.38f), "Glass");
    g->emission = Color(0.06f, 0.14f, 0.18f);
    return g;
  }();
  return m;
}

void RegisterGlassResources() {
  static bool done = false;
  if (done) return;
  done = true;
  // The registered name is what callers load by; BuildRow itself calls its object "GlassRow".
  engine::Resources::Register("GlassObjectNew", engine::Prefab("GlassObjectNew", BuildRow));
  engine::Resources::Register("GoalObjectWood", engine::Prefab("GoalObjectWood", BuildGoal));
  // A prefab builder takes no arguments, so a lambda fixes the settings for Burst.
  engine::Resources::Register("FX_BrokenGlass", engine::Prefab("FX_BrokenGlass", [] {
                                return Burst("FX_BrokenGlass", Color(0.70f, 0.93f, 1.0f, 0.9f), 46, {3, 7}, {0.1f, 0.3f},
                                             1.0f, 1.3f, 85);
                              }));
  // Unlike FX_BrokenGlass, which is particles alone, this one also drops solid shards.
  engine::Resources::Register("BrokenGlass", engine::Prefab("BrokenGlass", BrokenGlass));
  // The negative gravity makes these particles drift upward, as it does for MagicBuffGreen.
  engine::Resources::Register("fxSoul", engine::Prefab("fxSoul", [] {
                                return Burst("fxSoul", Color(0.85f, 0.92f, 1.0f, 0.7f), 18, {0.8f, 1.8f}, {0.25f, 0.5f},
                                             -0.15f, 1.4f, 20);
                              }));
  engine::Resources::Register("BloodSplatWide", engine::Prefab("BloodSplatWide", [] {
                                return Burst("BloodSplatWide", Color(0.80f, 0.03f, 0.06f), 30, {2, 4.5f}, {0.08f, 0.2f},
                                             1.0f, 0.9f, 70);
                              }));
  engine::Resources::Register("MagicBuffGreen", engine::Prefab("MagicBuffGreen", [] {
                                return Burst("MagicBuffGreen", Color(0.35f, 1.0f, 0.45f, 0.85f), 30, {1, 2.5f},
                                             {0.12f, 0.3f}, -0.2f, 1.4f, 35);
                              }));
  engine::Resources::Register("Fx_Water", engine::Prefab("Fx_Water", [] {
                                return Burst("Fx_Water", Color(0.75f, 0.90f, 1.0f, 0.9f), 34, {3, 6}, {0.12f, 0.32f}, 1.4f,
                                             1.1f, 40);
                              }));
  auto hint = Mat(Color(0.55f, 1.0f, 0.25f, 0.9f), "itemStrengmat");
  hint->emission = Color(0.35f, 0.75f, 0.10f);
  GlassMaterials::Register("itemStrengmat", hint);
}

}  // namespace Brenvik3
