// tollivex: the game. In a window by default; --headless runs without one, for scripted
// sessions and tests.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/Scenes.h"
#include "core/root/BuildSwitches.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FolderLock.h"
#include "sdk/AdStage.h"
#include "sdk/RemoteConfig.h"

// Read by the leak sanitizer only: SDL keeps a D-Bus connection that it never hands back.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Read by the address sanitizer only. Its record of the GL driver's thread-local blocks (made
// as they are first used) can hold a bogus range, and the leak check at exit crashes reading
// it. Without that record those blocks are still scanned: they are heap blocks reached from
// the thread's own TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

const char* kHelp =
    "Usage: tollivex [options]\n"
    "\n"
    "Tollivex, a collection of casual 3D mini-games, one a day.\n"
    "\n"
    "Options:\n"
    "  --help              show this text\n"
    "  --data-dir DIR      keep the saved game, settings and log in DIR\n"
    "                      (default: $XDG_DATA_HOME/tollivex or ~/.local/share/tollivex)\n"
    "  --seed N            seed the random generator, 0 to 4294967295 (the same seed and input\n"
    "                      play the same)\n"
    "  --scene NAME        start in this scene, as if opened directly (for play and tests)\n"
    "  --headless          run without a window\n"
    "  --script FILE       play the steps of FILE (headless); see docs/driver.md\n"
    "  --trace FILE        write what happens (scenes, popups, adverts, log) as JSON lines\n"
    "  --seconds S         stop after S seconds (headless: default 10 without a script)\n"
    "  --window WxH        window size in pixels (default 540x960; no larger than the screen)\n"
    "  --screenshot FILE   save a PNG of the window after --seconds, then quit (not headless)\n"
    "  --remote-config FILE  answer the game's remote-configuration fetch from FILE instead of\n"
    "                      remote_config.json in the data folder; see docs/services.md\n"
    "  --marketing         a marketing build: the capture tools (the settings popup's cheat\n"
    "                      panel, the capture overlay) are there; also {\"marketing\": true}\n"
    "                      in build.json in the data folder\n";

struct Options {
  std::string dataDir, script, trace, screenshot, remoteConfig, scene;
  bool headless = false;
  bool marketing = false;
  bool hasSeed = false;
  unsigned seed = 0;
  double seconds = -1;
  int windowW = 540, windowH = 960;
};

bool ParseInt(const char* s, long long& out) {
  auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
  return ec == std::errc() && *p == 0;
}

int Usage(const std::string& problem) {
  std::cerr << "tollivex: " << problem << "\n(see tollivex --help)\n";
  return 2;
}

}  // namespace

int RunWindow(engine::World& world, const Options& o);

int RunGame(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--marketing") {
      o.marketing = true;
    } else if (a == "--data-dir" || a == "--script" || a == "--trace" || a == "--screenshot" || a == "--scene") {
      const char* v = value(a.c_str());
      if (!v) return Usage(a + " needs a value");
      (a == "--data-dir"  ? o.dataDir
       : a == "--script"  ? o.script
       : a == "--trace"   ? o.trace
       : a == "--scene"   ? o.scene
                          : o.screenshot) = v;
    } else if (a == "--remote-config") {
      const char* v = value("--remote-config");
      if (!v) return Usage(a + " needs a value");
      o.remoteConfig = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      long long n;
      if (!v || !ParseInt(v, n) || n < 0 || n > 0xffffffffll)
        return Usage("--seed takes a whole number from 0 to 4294967295");
      o.hasSeed = true;
      o.seed = static_cast<unsigned>(n);
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      try {
        std::size_t used = 0;
        o.seconds = v ? std::stod(v, &used) : -1;
        if (!v || used != std::strlen(v) || !(o.seconds >= 0)) return Usage("--seconds needs a number of seconds");
      } catch (...) {
        return Usage("--seconds needs a number of seconds");
      }
    } else if (a == "--window") {
      const char* v = value("--window");
      // Exactly WIDTHxHEIGHT: "540x960x3" or "540x960px" is not a size.
      const char* x = v ? std::strchr(v, 'x') : nullptr;
      long long w = 0, h = 0;
      if (!x || !ParseInt(std::string(v, x).c_str(), w) || !ParseInt(x + 1, h) || w < 100 || h < 100)
        return Usage("--window needs a size like 540x960 (each side at least 100 pixels)");
      // The window checks the size against the screen; this only keeps the numbers sane.
      if (w > 100000 || h > 100000) return Usage("--window " + std::string(v) + " is too large for any screen");
      o.windowW = static_cast<int>(w);
      o.windowH = static_cast<int>(h);
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }
  if (!o.script.empty() && !o.headless) return Usage("--script plays headless: add --headless");
  if (!o.screenshot.empty() && o.headless) return Usage("--screenshot needs the window: drop --headless");

  if (!o.dataDir.empty()) engine::DataFolder::Set(o.dataDir);
  // One copy of the game per data folder: two would overwrite each other's saves. Taken
  // before the log turns over, which would take the other copy's log away.
  const std::filesystem::path folder = engine::DataFolder::Path();
  engine::FolderLock folderLock;
  std::string folderProblem;
  const engine::FolderLock::Result lock = folderLock.Acquire(folder, &folderProblem);
  if (lock == engine::FolderLock::Result::InUse) {
    std::cerr << "tollivex: the data folder " << folder.string()
              << " is in use by another copy of the game. Close that one first, or give this one its own "
                 "folder with --data-dir DIR.\n";
    return 1;
  }
  // The log of the run before stays beside this one; older ones go.
  {
    std::filesystem::path log = folder / "tollivex.log";
    std::error_code ec;
    if (std::filesystem::exists(log, ec)) std::filesystem::rename(log, folder / "tollivex.log.1", ec);
    engine::Log::SetFile(log);
  }
  if (lock == engine::FolderLock::Result::NotWritable)
    engine::Log::Error("The data folder " + folder.string() + " cannot be written (" + folderProblem +
                       "): nothing of this session (progress, settings, log) will be saved. "
                       "Choose another folder with --data-dir DIR.");

  if (!o.remoteConfig.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.remoteConfig, ec))
      return Usage("cannot read remote configuration '" + o.remoteConfig + "'");
    sdk::RemoteConfig::SetServerFile(std::filesystem::absolute(o.remoteConfig, ec));
  }

  std::vector<app::ScriptStep> steps;
  if (!o.script.empty()) {
    std::ifstream f(o.script);
    if (!f) return Usage("cannot read script '" + o.script + "'");
    std::stringstream text;
    text << f.rdbuf();
    std::string error;
    auto parsed = app::ParseScript(text.str(), error);
    if (!parsed) {
      std::cerr << "tollivex: " << o.script << ": " << error << "\n";
      return 2;
    }
    steps = std::move(*parsed);
  }

  if (o.marketing) BuildSwitches::SetMarketing(true);

  app::RegisterScenes();
  if (o.scene.empty()) o.scene = app::FirstScene();
  else if (!engine::SceneRegistry::Has(o.scene)) {
    std::string known;
    for (int i = 0; !engine::SceneRegistry::NameOfIndex(i).empty(); ++i)
      known += (i ? ", " : "") + engine::SceneRegistry::NameOfIndex(i);
    return Usage("unknown scene '" + o.scene + "' (scenes: " + known + ")");
  }
  engine::World world;
  if (o.hasSeed) engine::Random::Seed(o.seed);

  std::unique_ptr<app::TraceFile> trace;
  if (!o.trace.empty()) {
    // In the window the trace tells real time since the process started, so a start-up and a
    // frame rate can be read from it; headless it tells the virtual time.
    trace = std::make_unique<app::TraceFile>(o.trace, world, !o.headless);
    if (!trace->ok()) return Usage("cannot write trace '" + o.trace + "'");
  }

  if (!o.headless) return RunWindow(world, o);

  // Headless: the calendar and real time are virtual and move with the frames.
  world.clock.Set(engine::SystemLocalNow());
  world.LoadSceneNow(o.scene);
  app::Driver driver(world);
  int code = 0;
  if (!steps.empty()) {
    app::ScriptResult r = driver.Run(steps);
    if (!r.ok) {
      std::cerr << "tollivex: " << o.script << ": " << r.error << "\n";
      engine::Log::Error("Script failed: " + r.error);
      code = 1;
    }
  }
  if (code == 0 && !world.quitRequested) driver.RunFor(o.seconds >= 0 ? o.seconds : (steps.empty() ? 10.0 : 0.0));
  if (!world.quitRequested) world.SendApplicationQuit();
  return code;
}

int RunWindow(engine::World& world, const Options& o) {
  // A player is there to close the adverts.
  sdk::AdStage::SetPlayerCloses(true);
  engine::DesktopOptions d;
  d.width = o.windowW;
  d.height = o.windowH;
  d.screenshot = o.screenshot;
  // A screenshot without a time is taken once the first screen has settled.
  d.seconds = o.seconds >= 0 ? o.seconds : (o.screenshot.empty() ? 0 : 3);
  world.LoadSceneNow(o.scene);
  engine::DesktopResult r = engine::RunDesktop(world, d);
  if (!r.ok) {
    std::cerr << "tollivex: " << r.error << "\n";
    return r.badOptions ? 2 : 1;
  }
  if (!world.quitRequested) world.SendApplicationQuit();
  if (!r.screenshot.empty()) std::cout << "screenshot: " << r.screenshot << "\n";
  return 0;
}

// The outermost guard: whatever escapes is logged and the run ends with an error. The world
// ends on the way out and, ending by a throw, tells its components the app quits, so the
// record is saved.
int main(int argc, char** argv) {
  std::string what = "unknown";
  try {
    return RunGame(argc, argv);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  engine::Log::Error("The game stopped on an unexpected error: " + what);
  std::cerr << "tollivex: stopped on an unexpected error: " << what << "\n";
  return 1;
}
