// Frame rate of scenes in a real window, each beside an empty window (a clear and the
// interface pass, nothing in them) measured just before it in the same process, so that a
// busy machine weighs on both alike. Needs a display (scripts/window-bench makes one).
//
//   window_bench [--seconds S] [--window WxH] [SCENE...]
//   (default: every registered scene, those of the game's flow first, then the test scenes)
//
// Prints one line per scene: its frames a second, the empty window's, their ratio, the
// game's own work in a frame (the worst second's median, in milliseconds), and the processor
// time of a frame, on the main thread (the game and the GL driver's vertex work) and in all
// threads (the rasteriser's included), each beside the empty window's. The
// game's frame cap (90 a second, no vertical sync) holds in both.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/scenes/GameScenes.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

constexpr int kCap = 90;

struct Figures {
  double fps = 0;
  double gameMs = 0;  // the worst second's median of the game's own work in a frame
  double cpuMs = 0;   // processor time of the process (every thread) per frame
  double mainMs = 0;  // the main thread's share: the game and the GL driver's own work on it
};

double CpuMs(int who = RUSAGE_SELF) {
  struct rusage use {};
  getrusage(who, &use);
  return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
}

// Frames a second over the run, leaving out its first second (start-up). The processor time
// counts the rasteriser's threads too: a busy machine slows the rate but hardly the work, so it
// is the steadier figure of what a scene costs.
Figures RateHere(const std::string& scene, const engine::DesktopOptions& options) {
  std::vector<double> perSecond, game;
  double cpuStart = 0, mainStart = 0;
  long framesAtStart = 0, frames = 0;
  double cpuPerFrame = 0, mainPerFrame = 0;
  int sink = engine::Trace::AddSink([&](std::string_view event, const nlohmann::ordered_json& fields) {
    if (event != "frames") return;
    if (perSecond.empty()) {
      cpuStart = CpuMs();
      mainStart = CpuMs(RUSAGE_THREAD);
    }
    frames += fields.value("frames", 0L);
    if (perSecond.empty()) framesAtStart = frames;
    perSecond.push_back(fields.value("frames", 0.0));
    game.push_back(fields.value("game_median_ms", 0.0));
  });
  {
    engine::World world;
    engine::Time::SetTargetFrameRate(kCap);
    engine::Time::SetVSyncCount(0);
    if (!scene.empty()) world.LoadSceneNow(scene);
    engine::DesktopResult r = engine::RunDesktop(world, options);
    const double cpuEnd = CpuMs(), mainEnd = CpuMs(RUSAGE_THREAD);
    if (frames > framesAtStart) {
      cpuPerFrame = (cpuEnd - cpuStart) / static_cast<double>(frames - framesAtStart);
      mainPerFrame = (mainEnd - mainStart) / static_cast<double>(frames - framesAtStart);
    }
    if (!r.ok) std::fprintf(stderr, "window_bench: %s\n", r.error.c_str());
  }
  engine::Trace::RemoveSink(sink);
  if (perSecond.size() > 1) {
    perSecond.erase(perSecond.begin());
    game.erase(game.begin());
  }
  Figures out;
  double sum = 0;
  for (double f : perSecond) sum += f;
  if (!perSecond.empty()) out.fps = sum / static_cast<double>(perSecond.size());
  for (double g : game) out.gameMs = std::max(out.gameMs, g);
  out.cpuMs = cpuPerFrame;
  out.mainMs = mainPerFrame;
  return out;
}

// Each run in a process of its own, so that no run inherits another's window system state.
Figures Rate(const std::string& scene, const engine::DesktopOptions& options) {
  std::fflush(stdout);
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    Figures r = RateHere(scene, options);
    ssize_t ignored = write(fds[1], &r, sizeof r);
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  Figures r;
  if (child < 0 || read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::DesktopOptions options;
  options.seconds = 4;
  options.audio = false;
  options.resizable = false;
  std::string error;
  if (!engine::DesktopOptions::ParseArgs(args, options, error)) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 2;
  }
  engine::Log::SetStderr(false);
  engine::DataFolder::Set("/tmp/tollivex-window-bench");
  engine::PlayerPrefs::Reset();
  app::RegisterGameScenes(app::ServiceObjects::Without);
  std::vector<std::string> scenes = args;
  if (scenes.empty()) scenes = engine::SceneRegistry::Names();
  for (const std::string& s : scenes)
    if (!engine::SceneRegistry::Has(s)) {
      std::fprintf(stderr, "window_bench: unknown scene '%s'\n", s.c_str());
      return 2;
    }
  std::printf("%-28s %6s %6s %6s %8s %8s %8s %8s %8s   (%dx%d, %.0f s each, cap %d)\n", "scene", "fps", "empty", "ratio",
              "game ms", "main ms", "empty", "cpu ms", "empty",
              options.width, options.height, options.seconds, kCap);
  double worst = 1e9, slowest = 0;
  for (const std::string& s : scenes) {
    const Figures e = Rate("", options);
    const double empty = e.fps;
    Figures f = Rate(s, options);
    double ratio = empty > 0 ? f.fps / empty : 0;
    worst = std::min(worst, ratio);
    slowest = std::max(slowest, f.gameMs);
    std::printf("%-28s %6.1f %6.1f %6.2f %8.3f %8.2f %8.2f %8.2f %8.2f\n", s.c_str(), f.fps, empty, ratio, f.gameMs, f.mainMs,
                e.mainMs, f.cpuMs, e.cpuMs);
    std::fflush(stdout);
  }
  std::printf("lowest ratio %.2f, most game work in a frame %.3f ms\n", worst, slowest);
  return 0;
}
