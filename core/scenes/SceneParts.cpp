/*
 * Small factories for the parts of a mini-game scene. Mat and Glow make materials, Solid puts one
 * on a primitive, and AddSound and AddBurst attach configured components to an object the caller
 * already has. Keys and Hold turn plain numbers into animation curves. Nothing is remembered
 * between calls.
 */
#include "core/scenes/SceneParts.h"

#include <vector>

#include "core/sound/SoundObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SolidPrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace shell {

MaterialPtr Mat(engine::Color c, const std::string& name, const char* pattern, engine::Vector2 scale, float strength) {
  auto m = engine::Material::Create(c, name);
  m->texture = pattern;
  m->textureScale = scale;
  // An empty pattern leaves the material's own strength alone. The pointer is read here, so it
  // must not be null; pass "" for a plain surface.
  if (*pattern) m->patternStrength = strength;
  return m;
}

MaterialPtr Glow(engine::Color c, const std::string& name, float glow) {
  auto m = engine::Material::Create(c, name);
  // With the default glow of 0.8, a colour of (0.5, 1, 0.25) gives an emission of (0.4, 0.8, 0.2).
  // The alpha is not passed on.
  m->emission = engine::Color(c.r * glow, c.g * glow, c.b * glow);
  return m;
}

engine::GameObject* Solid(engine::PrimitiveType type, const std::string& name, engine::Transform* parent,
                          engine::Vector3 pos, engine::Vector3 scale, const MaterialPtr& m, engine::Vector3 euler) {
  engine::GameObject* go = engine::CreateSolidPrimitive(type, name, parent);
  // Position, scale and angles are local, so they count from the parent and not from the world.
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
  return go;
}

SoundObject* AddSound(engine::GameObject* go, std::initializer_list<SoundRecord> records, bool enabled,
                      bool playOnEnable) {
  auto* source = go->AddComponent<engine::AudioSource>();
  source->playOnAwake = playOnEnable;
  auto* sound = go->AddComponent<SoundObject>();
  for (const SoundRecord& r : records) {
    Data_Sound d;
    // A record without a clip still takes its place in the list, so the indexes of the records
    // after it do not shift.
    if (*r.clip) d.clip = engine::AudioClip::Load(r.clip);
    d.isLoop = r.loop;
    sound->listDataSound.push_back(d);
  }
  // front() on an empty list is undefined, so a call without records leaves the source as it is.
  if (!sound->listDataSound.empty()) {
    source->clip = sound->listDataSound.front().clip;
    source->loop = sound->listDataSound.front().isLoop;
  }
  // Comes after the clip and loop flag are set, so a source switched on here has its first sound
  // ready.
  source->SetEnabled(enabled);
  return sound;
}

engine::ParticleSystem* AddBurst(engine::GameObject* go, const Burst& b) {
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  fx->loop = false;
  fx->duration = b.duration;
  // With no steady rate, the burst at time 0 is the only emission.
  fx->rateOverTime = 0;
  fx->bursts = {{0, b.count}};
  fx->shape = b.shape;
  fx->shapeAngle = b.shapeAngle;
  fx->shapeRadius = b.shapeRadius;
  fx->startLifetime = b.lifetime;
  fx->startSpeed = b.speed;
  fx->startSize = b.size;
  fx->startColor = b.color;
  fx->gravityModifier = b.gravity;
  fx->maxParticles = b.maxParticles;
  return fx;
}

engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> k;
  // Keys are added in the order given and are not sorted here, so list them by rising time.
  for (auto [t, v] : keys) k.push_back(engine::Keyframe(t, v));
  return engine::AnimationCurve(k);
}

// The curve runs from time 0 to 0.1 with the same value throughout.
engine::AnimationCurve Hold(float value) { return engine::AnimationCurve::Constant(0, 0.1f, value); }

}  // namespace shell
