#pragma once
// The frame clock of the current world.
namespace engine {

struct TimeState {
  double time = 0;                 // game time (scaled)
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float deltaTime = 0;             // scaled and clamped
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long long frameCount = 0;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool inFixedStep = false;
};

class Time {
 public:
  // In a fixed step deltaTime is the fixed step, as physics code expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  static bool inFixedTimeStep();
};

}  // namespace engine
