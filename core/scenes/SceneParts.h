#pragma once
// The pieces every mini-game's scene is built of, written once: surfaces, solid parts and sound
// objects.
//
//   auto sand = Mat(Color(0.93f, 0.80f, 0.58f), "Sand", "dots", Vector2(24, 90));
//   Solid(PrimitiveType::Cube, "Ground", field, Vector3(0, -0.5f, 0), Vector3(60, 1, 240), sand);
//   AddSound(runner, {{"run_steps", true}, {"hit_thud"}}, /*enabled=*/false);
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

class SoundObject;

namespace shell {

using MaterialPtr = std::shared_ptr<engine::Material>;

// A surface of colour c; a named pattern repeats `scale` times across it at `strength`.
MaterialPtr Mat(engine::Color c, const std::string& name, const char* pattern = "",
                engine::Vector2 scale = engine::Vector2(1, 1), float strength = 0.1f);
// A surface that glows: its colour times `glow` is added after the lighting.
MaterialPtr Glow(engine::Color c, const std::string& name, float glow = 0.8f);

// A primitive with its collider, placed, scaled and turned (Euler degrees) under parent.
engine::GameObject* Solid(engine::PrimitiveType type, const std::string& name, engine::Transform* parent,
                          engine::Vector3 pos, engine::Vector3 scale, const MaterialPtr& m,
                          engine::Vector3 euler = {});

struct SoundRecord {
  const char* clip = "";  // by name; "" for a record without a clip
  bool loop = false;
};

// A sound object with these records on go, over an audio source holding the first record's clip.
// The source is switched on or off by `enabled` and plays when it is switched on if
// `playOnEnable`.
SoundObject* AddSound(engine::GameObject* go, std::initializer_list<SoundRecord> records, bool enabled = true,
                      bool playOnEnable = false);

// A one-shot burst of particles (blood, sparks, stars): played once, `count` particles at the start.
// Unset values are the particle system's own.
struct Burst {
  int count = 10;
  float duration = 0.3f;
  engine::ParticleRange lifetime{5.0f};
  engine::ParticleRange speed{5.0f};
  engine::ParticleRange size{1.0f};
  engine::Color color{1, 1, 1, 1};
  float gravity = 0;
  engine::ParticleShape shape = engine::ParticleShape::Cone;
  float shapeAngle = 25;
  float shapeRadius = 0.1f;
  int maxParticles = 1000;
};
engine::ParticleSystem* AddBurst(engine::GameObject* go, const Burst& b);

// Curves for made-in-code clips: keys as (time, value) pairs, or one value held.
engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys);
engine::AnimationCurve Hold(float value);

}  // namespace shell
