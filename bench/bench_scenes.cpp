// A frame of each shell scene, headless: the game's own work per frame.
#include <benchmark/benchmark.h>

#include "bench/SceneBench.h"

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>

#include "app/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// A run from an empty data folder that has passed the loading screen.
struct Run {
  engine::World world;
  Run() {
    bench::StartFresh();
    bench::PassLoading(world);
  }
};

// Times a phase of the frame: a system first in the phase starts the clock, one last in it stops.
struct PhaseClock {
  std::chrono::steady_clock::time_point start;
  double seconds = 0;
  void Mark(bool first) {
    auto now = std::chrono::steady_clock::now();
    if (first) start = now;
    else seconds += std::chrono::duration<double>(now - start).count();
  }
};
template <bool First>
struct AnimateMark : engine::System {
  PhaseClock* clock = nullptr;
  int order() const override { return First ? INT_MIN : INT_MAX; }
  void OnAnimate() override {
    if (clock) clock->Mark(First);
  }
};
template <bool First>
struct RenderMark : engine::System {
  PhaseClock* clock = nullptr;
  int order() const override { return First ? INT_MIN : INT_MAX; }
  void OnRender() override {
    if (clock) clock->Mark(First);
  }
};
template <bool First>
struct TweenMark : engine::System {
  PhaseClock* clock = nullptr;
  int order() const override { return First ? INT_MIN : INT_MAX; }
  void OnTweens() override {
    if (clock) clock->Mark(First);
  }
};
void SetPhaseClocks(engine::World& world, PhaseClock* anim, PhaseClock* render, PhaseClock* tweens = nullptr) {
  world.GetSystem<AnimateMark<true>>().clock = anim;
  world.GetSystem<AnimateMark<false>>().clock = anim;
  world.GetSystem<TweenMark<true>>().clock = tweens;
  world.GetSystem<TweenMark<false>>().clock = tweens;
  world.GetSystem<RenderMark<true>>().clock = render;
  world.GetSystem<RenderMark<false>>().clock = render;
}

// The steady frame: a scene's first half second (building its characters, a duplicate root
// going away) is left out, and a scene that moves on by itself (the transit loads the day's
// game after two seconds) is started again, untimed, a frame before it would: the frame that
// unloads it and builds the next scene is not a frame of it. A pause between frames (untimed)
// stands for the wait the window's frame cap leaves.
void SteadyFrames(benchmark::State& state, engine::World& world, const std::string& scene,
                  std::chrono::milliseconds pause = {}) {
  PhaseClock anim, render, tweens;
  auto settle = [&] {
    // Untimed frames leave the phase clocks as they were.
    const double a = anim.seconds, r = render.seconds, tw = tweens.seconds;
    world.LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    anim.seconds = a;
    render.seconds = r;
    tweens.seconds = tw;
  };
  // How many frames the scene stays on after settling (none: ten seconds or more).
  settle();
  int stays = 0;
  while (stays < 600 && world.activeSceneName() == scene) {
    world.Step(1.0f / 60);
    ++stays;
  }
  bool movesOn = world.activeSceneName() != scene;
  settle();
  SetPhaseClocks(world, &anim, &render, &tweens);
  int frames = 0;
  for (auto _ : state) {
    if (movesOn && frames + 1 >= stays) {
      state.PauseTiming();
      settle();
      frames = 0;
      state.ResumeTiming();
    }
    world.Step(1.0f / 60);
    ++frames;
    if (pause.count() > 0) {
      state.PauseTiming();
      std::this_thread::sleep_for(pause);
      state.ResumeTiming();
    }
    if (world.activeSceneName() != scene) {
      state.PauseTiming();
      settle();
      frames = 0;
      state.ResumeTiming();
    }
  }
  // The animation phase (animators stepped, poses written), the tween phase and the render
  // phase (the render list, which reads the world matrices the poses made stale), in us per
  // frame.
  SetPhaseClocks(world, nullptr, nullptr);
  double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["anim_us"] = anim.seconds * 1e6 / n;
    state.counters["render_us"] = render.seconds * 1e6 / n;
    state.counters["tween_us"] = tweens.seconds * 1e6 / n;
  }
}

void FrameOf(benchmark::State& state, const std::string& scene) {
  Run run;
  SteadyFrames(state, run.world, scene);
}

// The loading scene as a first-time player sees it (a returning player's record sends the
// run on to the home screen): a new data folder and a new world, from the first frame on.
void BM_FrameOfLoading(benchmark::State& state) {
  engine::Log::SetStderr(false);
  const std::filesystem::path dir = "/tmp/tollivex-bench-first-run";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  engine::DataFolder::Set(dir);
  engine::PlayerPrefs::Reset();
  app::RegisterGameScenes(app::ServiceObjects::Without);
  engine::World world;
  world.LoadSceneNow("Form_Loading");
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  if (world.activeSceneName() != "Form_Loading") state.SkipWithError("the loading scene moved on");
}
// The same frame as a window steps it: the render list for a 540 x 960 window built in it.
void WindowFrameOf(benchmark::State& state, const std::string& scene, std::chrono::milliseconds pause = {}) {
  engine::Screen::SetSize(540, 960);
  Run run;
  engine::RenderSystem& rs = engine::RenderSystem::Of(run.world);
  rs.buildEachFrame = true;
  SteadyFrames(state, run.world, scene, pause);
  rs.buildEachFrame = false;
}
// Each frame 10 ms after the one before, stepped without its render list; the list is then
// built and timed alone (the same state the render phase sees, bar the end-of-frame routines).
void ColdRenderListOf(benchmark::State& state, const std::string& scene) {
  engine::Screen::SetSize(540, 960);
  Run run;
  engine::RenderSystem& rs = engine::RenderSystem::Of(run.world);
  auto settle = [&] {
    run.world.LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) run.world.Step(1.0f / 60);
  };
  settle();
  int frames = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.world.Step(1.0f / 60);
    // A scene that moves on by itself is started again a little before it would.
    if (run.world.activeSceneName() != scene || ++frames > 80) {
      settle();
      frames = 0;
      run.world.Step(1.0f / 60);
    }
    auto t0 = std::chrono::steady_clock::now();
    const engine::RenderList& list = rs.Build();
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(list.cameras.data());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["meshes"] = static_cast<double>(rs.list().meshCount());
  state.counters["renderers"] = static_cast<double>(rs.renderers.size());
}
void BM_FrameOfTransit(benchmark::State& s) { FrameOf(s, "Form_Loading2"); }
void BM_FrameOfHome(benchmark::State& s) { FrameOf(s, "Form_Home_reskin_2"); }
void BM_FrameOfDayOne(benchmark::State& s) { FrameOf(s, "RedLightGreenLight_reskin"); }
BENCHMARK(BM_FrameOfLoading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTransit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfHome)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfDayOne)->Unit(benchmark::kMicrosecond);
void BM_WindowFrameOfTransit(benchmark::State& s) { WindowFrameOf(s, "Form_Loading2"); }
void BM_WindowFrameOfDayOne(benchmark::State& s) { WindowFrameOf(s, "RedLightGreenLight_reskin"); }
BENCHMARK(BM_WindowFrameOfTransit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowFrameOfDayOne)->Unit(benchmark::kMicrosecond);

// The window's frame of every registered scene, opened directly as `--scene` does: the game's
// own work a frame should stay well under half a millisecond in each.
const bool kEveryScene = [] {
  app::RegisterGameScenes(app::ServiceObjects::Without);
  for (const std::string& scene : engine::SceneRegistry::Names())
    if (scene != "Form_Loading")  // passed through at once by a returning player; see BM_FrameOfLoading
      benchmark::RegisterBenchmark(("BM_WindowFrameOf/" + scene).c_str(), [scene](benchmark::State& s) { WindowFrameOf(s, scene); })
          ->Unit(benchmark::kMicrosecond);
  // The same frame 10 ms after the one before, as the window's frame cap spaces them. On a
  // shared virtual machine the caches have lost the game's data by then, so this is close to
  // what the window's game-work figure shows, without a display.
  for (const std::string& scene : engine::SceneRegistry::Names())
    if (scene != "Form_Loading")
      benchmark::RegisterBenchmark(("BM_ColdFrameOf/" + scene).c_str(),
                                   [scene](benchmark::State& s) { WindowFrameOf(s, scene, std::chrono::milliseconds(10)); })
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(300);
  // Only the render list of that cold frame, built where the frame's render phase would build
  // it: what the frame's renderers, objects, transforms, meshes and materials cost once the
  // caches have lost them.
  for (const std::string& scene : engine::SceneRegistry::Names())
    if (scene != "Form_Loading")
      benchmark::RegisterBenchmark(("BM_ColdRenderListOf/" + scene).c_str(), [scene](benchmark::State& s) { ColdRenderListOf(s, scene); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(300);
  return true;
}();

// Building the transit's render list (its crowd walking) for a 540 x 960 window, as a window
// does every frame; the frame around it is not counted.
void BM_RenderListOfTransit(benchmark::State& state) {
  Run run;
  engine::Screen::SetSize(540, 960);
  engine::RenderSystem& rs = engine::RenderSystem::Of(run.world);
  auto settle = [&] {
    run.world.LoadSceneNow("Form_Loading2");
    for (int i = 0; i < 30; ++i) run.world.Step(1.0f / 60);
  };
  settle();
  for (auto _ : state) {
    run.world.Step(1.0f / 60);
    if (run.world.activeSceneName() != "Form_Loading2") settle();
    auto t0 = std::chrono::steady_clock::now();
    const engine::RenderList& list = rs.Build();
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(list.cameras.data());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  int triangles = 0;
  for (const auto& cam : rs.list().cameras) {
    for (const auto* draws : {&cam.opaque, &cam.transparent})
      for (const auto& d : *draws) triangles += d.mesh->triangleCount();
    for (const auto& o : cam.outlines) triangles += o.mesh->triangleCount();
  }
  state.counters["meshes"] = static_cast<double>(rs.list().meshCount());
  state.counters["renderers"] = static_cast<double>(rs.renderers.size());
  state.counters["triangles"] = triangles;
}
BENCHMARK(BM_RenderListOfTransit)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadTransitScene(benchmark::State& state) {
  Run run;
  for (auto _ : state) run.world.LoadSceneNow("Form_Loading2");
}
BENCHMARK(BM_LoadTransitScene)->Unit(benchmark::kMicrosecond);

}  // namespace
