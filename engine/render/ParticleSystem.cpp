/*
 * Emits, moves and retires particles held in world space, so those already out do not follow the
 * object. Play starts a cycle, Simulate ages the living and then emits by rate and by burst, and
 * Spawn does the creating for both and for Emit. Stop only ends emission: the effect is over when
 * a later Simulate finds it not playing and empty. wasAlive_ makes the stop action run once for
 * each such run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Seeding from the instance id gives each effect its own random sequence.
ParticleSystem::ParticleSystem() : rng_(static_cast<unsigned>(GetInstanceID() * 2654435761u + 17u)) {}

ParticleSystem::~ParticleSystem() { if (system_) system_->Remove(system_->particleSystems, this); }

void ParticleSystem::OnEnable() {
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->Add(system_->particleSystems, this);
  // Children are left out: each goes by its own playOnAwake when enabled.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (system_) system_->Remove(system_->particleSystems, this);
  // A hidden effect is over: nothing left to show, nothing to report.
  particles_.clear();
  playing_ = false;
  wasAlive_ = false;
}

namespace {
template <class F> void ForChildren(ParticleSystem* self, F&& f) {
  // The callers pass false on to the children, so none of them walks its own subtree again.
  for (ParticleSystem* ps : self->gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (ps != self) f(ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  // Playing an effect that already plays changes nothing; after Stop it starts a new cycle beside
  // any particles still out.
  if (!playing_) {
    playing_ = true;
    wasAlive_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // nextBurst_ walks the list by time, so it must be sorted; bursts with equal times keep their
    // order.
    std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  if (withChildren) ForChildren(this, [](ParticleSystem* ps) { ps->Play(false); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  if (withChildren) ForChildren(this, [clear](ParticleSystem* ps) { ps->Stop(false, clear); });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForChildren(this, [](ParticleSystem* ps) { ps->Clear(false); });
}

void ParticleSystem::Emit(int count) {
  // Works without Play too, and the stop action then follows once these particles are gone.
  wasAlive_ = true;
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  if (count <= 0) return;
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto pick = [&](const ParticleRange& r) { return r.min + (r.max - r.min) * u(rng_); };
  Vector3 origin = transform()->position();
  Quaternion rot = transform()->rotation();
  // At maxParticles the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 dir, offset;
    if (shape == ParticleShape::Sphere) {
      // An even z in -1..1 with an even angle spreads directions evenly over the sphere.
      float z = u(rng_) * 2 - 1, a = u(rng_) * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = Vector3(r * std::cos(a), r * std::sin(a), z);
      // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
      // encloses an eighth of the volume.
      offset = dir * (shapeRadius * std::cbrt(u(rng_)));
    } else {
      // Even over the cone's cap: cos of the angle from forward between cos(angle) and 1.
      float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
      // At a shapeAngle of 60, cosMax is 0.5 and cz falls between 0.5 and 1.
      float cz = 1 - u(rng_) * (1 - cosMax), a = u(rng_) * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - cz * cz));
      dir = rot * Vector3(r * std::cos(a), r * std::sin(a), cz);
      // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius.
      float rr = shapeRadius * std::sqrt(u(rng_)), b = u(rng_) * 6.2831853f;
      offset = rot * Vector3(rr * std::cos(b), rr * std::sin(b), 0);
    }
    Particle p;
    p.position = origin + offset;
    p.velocity = dir * pick(startSpeed);
    p.color = startColor;
    p.size = pick(startSize);
    p.lifetime = std::max(0.001f, pick(startLifetime));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is out first, so a particle born this frame shows where it was born.
  Vector3 g(0, -9.81f * gravityModifier * dt, 0);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so this step's gravity already counts in the move.
    p.velocity += g;
    p.position += p.velocity * dt;
    // Survivors slide down over the expired ones and keep their order.
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (playing_) {
    float d = std::max(duration, 0.001f);
    float remaining = dt;
    // A long frame may cross the end of a cycle (and, looping, start the next).
    for (int guard = 0; playing_ && guard < 64; ++guard) {
      float step = std::min(remaining, d - cycleTime_);
      cycleTime_ += step;
      remaining -= step;
      // The fraction carries over: at 10 a second and steps of 0.016, each adds 0.16, so the
      // seventh reaches 1.12, spawns one and keeps 0.12.
      emitCarry_ += rateOverTime * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Spawn(n);
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_ + 1e-6f) Spawn(bursts[nextBurst_++].count);
      if (cycleTime_ < d - 1e-6f) break;
      if (!loop) {
        playing_ = false;
        break;
      }
      cycleTime_ = 0;
      nextBurst_ = 0;
      // When the frame ends exactly with the cycle, bursts at time 0 wait for the next call.
      if (remaining <= 0) break;
    }
  }
  if (!playing_ && particles_.empty() && wasAlive_) {
    // Cleared before Finish, because a callback may call Play or Emit and set it again.
    wasAlive_ = false;
    // Stays the last step, since the stop action may disable or destroy this object.
    Finish();
  }
}

void ParticleSystem::Finish() {
  GameObject* go = gameObject();
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Callback: {
      // A callback may add or remove components: walk a copy.
      std::vector<Ref<Component>> list;
      for (auto& c : go->components()) list.emplace_back(c.get());
      // Each reference is tested just before its call, as an earlier callback may have removed
      // that component.
      for (auto& c : list)
        if (Component* k = c.get()) CallSafely(k, "OnParticleSystemStopped", [&] { k->OnParticleSystemStopped(); });
      break;
    }
    case ParticleStopAction::Disable: go->SetActive(false); break;
    case ParticleStopAction::Destroy: engine::Destroy(go); break;
  }
}

}  // namespace engine
