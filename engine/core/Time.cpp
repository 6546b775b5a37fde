/*
 * Forwards reads and writes to the current world's TimeState, looked up anew on each call. During
 * a fixed step the game time and delta readings switch to the fixed clock, while the unscaled and
 * real-time ones don't.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& T() {
  // Without a world, reads give the defaults and setters change this shared state, not any world
  // created later.
  static TimeState none;
  World* w = World::current();
  return w ? w->time : none;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Float precision shrinks as time grows: near 100000 s neighbouring values are about 8 ms apart,
// where timeAsDouble stays fine.
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
long long Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
int Time::vSyncCount() { return T().vSyncCount; }
void Time::SetVSyncCount(int c) { T().vSyncCount = c; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
