#pragma once
// Particles simulated on the CPU on game time (or real time when useUnscaledTime) and drawn
// as soft coloured discs facing the camera. Particles live in world space: moving the
// emitter leaves the ones already out where they are.
//
// A system plays for `duration` seconds (again and again when `loop`), emitting
// `rateOverTime` particles per second plus its bursts. It stops when it has stopped
// emitting and its last particle has died; then `stopAction` applies (Callback calls
// OnParticleSystemStopped on every component of its object).
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderSystem;

// A value picked evenly between min and max for each particle; one number sets both.
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // NOLINT: implicit on purpose
  ParticleRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0;   // seconds into each cycle
  int count = 10;
};

enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleShape { Cone, Sphere };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  ParticleRange startLifetime = 5.0f;
  ParticleRange startSpeed = 5.0f;
  ParticleRange startSize = 1.0f;
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0;     // times 9.81 m/s^2 downwards
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;         // cone half-angle, degrees, around the object's forward axis
  float shapeRadius = 0.1f;      // particles start this far out at most
  bool fadeOut = true;           // alpha and size ease down over the last part of a life
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;

  // Play and Stop act on child systems too, as effects are often built of several.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles play out. With clear they go at once.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Playing: emitting, or a loop between cycles. A system that has been stopped but still
  // shows particles is neither playing nor stopped.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the simulation on; the render system calls it once a frame.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn(int count);
  void Finish();

  RenderSystem* system_ = nullptr;
  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool playing_ = false;
  bool wasAlive_ = false;   // played since the last stop callback
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
};

}  // namespace engine
