#include "engine/backend/desktop/DesktopBackend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/ImGuiPainter.h"
#include "engine/backend/desktop/Screenshot.h"
#include "engine/backend/desktop/StderrCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyCode::LeftControl;
    default: return KeyCode::None;
  }
}

bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + x) return false;
  long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != '\0' || a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

std::string NoDisplayText(const char* why) {
  return std::string("No display available for the game window (") + why +
         "). Run without a window using --headless, or start a virtual display first: "
         "Xvfb :99 & DISPLAY=:99 tollivex";
}

// Pulls the world's mixer on SDL's audio thread.
void AudioCallback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<std::shared_ptr<AudioMixer>*>(user);
  (*mixer)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

bool IsSoftwareRenderer(std::string_view name) {
  for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "Software", "software"})
    if (name.find(word) != std::string_view::npos) return true;
  return false;
}

double Round2(double v) { return std::round(v * 100.0) / 100.0; }
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

double Median(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  std::size_t n = ms.size();
  return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) * 0.5;
}

// The frame count of one second, the median and worst frame time, and the game's own share of each frame (the world's step: everything but the
// GL driver's drawing and the swap).
void ReportFrames(std::vector<double>& ms, std::vector<double>& gameMs) {
  if (ms.empty() || gameMs.empty()) return;
  const double median = Median(ms), gameMedian = Median(gameMs);
  Trace::Emit("frames", {{"frames", ms.size()},
                         {"median_ms", Round2(median)},
                         {"worst_ms", Round2(ms.back())},
                         {"game_median_ms", Round3(gameMedian)},
                         {"game_worst_ms", Round3(gameMs.back())}});
}

// The sanitizer names a block by the library that made it; the GL driver is unloaded when
// the window closes, so its blocks still alive then would be leaks without a name.
void KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

std::string StampedName() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S.png", &tm);
  return buf;
}

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  SDL_AudioDeviceID audio = 0;
  std::shared_ptr<AudioMixer> mixer;  // kept alive for the audio thread
  ~Sdl() {
    if (audio) SDL_CloseAudioDevice(audio);
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Opens the default sound device. Without one the sound system prints its complaints on
// stderr: they go to the log file, and the console hears once that the game plays silent.
void OpenAudio(Sdl& sdl, AudioSystem& audio) {
  desktop::StderrCapture capture;
  std::string problem;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
  } else {
    sdl.mixer = audio.sharedMixer();
    SDL_AudioSpec want{}, have{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = &sdl.mixer;
    sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!sdl.audio) problem = SDL_GetError();
  }
  for (const std::string& line : capture.Stop()) Log::WriteQuiet(LogLevel::Info, "Sound system: " + line);
  if (sdl.audio) {
    audio.SetDeviceAttached(true);
    SDL_PauseAudioDevice(sdl.audio, 0);
    return;
  }
  Log::WriteQuiet(LogLevel::Info, "Sound system: " + problem);
  Log::Warning("No sound device: the game runs without sound.");
}

// Loads Mesa's GL driver (tens of megabytes of libraries to map and relocate, the slowest part
// of opening a window) so that the window finds it loaded, with the flags GL's own loaders
// use. Not on NVIDIA's driver, or where another GL vendor is asked for.
void PreloadGlDriver() {
  const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
  std::error_code ec;
  if ((vendor && *vendor && std::strcmp(vendor, "mesa") != 0) || std::filesystem::exists("/proc/driver/nvidia", ec))
    return;
  void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!glx) return;
  std::string dir;
  if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
    dir = env;
    dir = dir.substr(0, dir.find(':'));
  } else if (link_map* map = nullptr; dlinfo(glx, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
    dir = map->l_name;
    dir = dir.substr(0, dir.rfind('/')) + "/dri";
  }
  // Every Mesa driver of a release is one file under several names.
  if (!dir.empty()) dlopen((dir + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
}

// The driver's loading on a worker, waited for before leaving (a process must not end with
// a library half loaded).
struct DriverPreload {
  std::thread worker;
  void Start() {
    static bool done = false;  // once a process: the next window finds it loaded
    if (done) return;
    done = true;
    worker = std::thread(PreloadGlDriver);
  }
  ~DriverPreload() {
    if (worker.joinable()) worker.join();
  }
};

}  // namespace

bool DesktopOptions::ParseArgs(std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--window") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.width, out.height)) {
        error = "--window takes WIDTHxHEIGHT in pixels, like 540x960 (got \"" + v + "\")";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || s < 0) {
        error = "--seconds takes a number of seconds (got \"" + v + "\")";
        return false;
      }
      out.seconds = s;
    } else {
      rest.push_back(a);
    }
  }
  args = std::move(rest);
  return true;
}

DesktopResult RunDesktop(World& world, const DesktopOptions& options) {
  DesktopResult result;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    result.error = NoDisplayText("DISPLAY is not set");
    return result;
  }
  Sdl sdl;
  DriverPreload preload;
  // The fonts bake on a worker while the window opens (the painter goes before the context).
  desktop::ImGuiPainter painter;
  painter.BeginFonts();
  // SDL's start loads its D-Bus library first; after that nothing loads a library until the
  // window asks for GL, so the driver loads meanwhile (two loads at once would wait on each
  // other).
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    result.error = NoDisplayText(SDL_GetError());
    return result;
  }
  preload.Start();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    result.error = NoDisplayText(SDL_GetError());
    return result;
  }
  // Addresses open in the desktop's own opener, started directly rather than through a shell.
  Device::SetUrlHandler([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("Could not open ") + url + ": " + SDL_GetError());
  });
  if (SDL_Rect screen; SDL_GetDisplayBounds(0, &screen) == 0 && (options.width > screen.w || options.height > screen.h)) {
    result.error = "The window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                   " is too large for the screen (" + std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                   "): give a smaller --window";
    result.badOptions = true;
    return result;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Smooth edges come from a multisampled target of the renderer's own (on a real GPU), so
  // the window itself needs no multisampled visual.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!sdl.window) {
    result.error = NoDisplayText(SDL_GetError());
    return result;
  }
  sdl.gl = SDL_GL_CreateContext(sdl.window);
  if (!sdl.gl) {
    result.error = std::string("Could not get an OpenGL 3.3 core context: ") + SDL_GetError();
    return result;
  }
  SDL_GL_MakeCurrent(sdl.window, sdl.gl);
  KeepGlDriverLoaded();

  desktop::GlRenderer renderer;
  std::string error;
  if (!renderer.Init(error)) {
    result.error = "OpenGL setup failed: " + error;
    return result;
  }
  // A software renderer pays for every sample on the CPU: four samples cost it more than the
  // whole scene, so it draws one; a GPU draws four.
  const char* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  renderer.SetMultisample(!IsSoftwareRenderer(glName ? glName : ""));
  error.clear();
  if (!painter.Init(error)) {
    result.error = "Interface drawing setup failed: " + error;
    return result;
  }
  if (!error.empty()) Log::Warning(error);

  AudioSystem& audio = world.GetSystem<AudioSystem>();
  if (options.audio) OpenAudio(sdl, audio);

  RenderSystem& render = world.GetSystem<RenderSystem>();
  render.buildEachFrame = true;
  SDL_StartTextInput();

  int refresh = 60;
  if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
  int swapInterval = -2;

  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  auto last = start;
  // Minimised or hidden is the phone's background: the world is paused and not stepped or
  // drawn, the sound stops, and the program waits for the window's events.
  bool running = true, minimised = false, hidden = false, pausedSent = false;
  auto awaySince = start;
  bool wantShot = !options.screenshot.empty();
  float dt = 1.0f / 60.0f;
  // Frame times (start to start) of the current second, reported to the trace.
  std::vector<double> frameMs, gameMs;
  auto statsStart = start;
  bool firstShown = false;
  // What the first frame's step saves reaches the disk once that frame is shown: a sync on
  // a busy disk can take longer than the whole frame.
  struct FirstFrameHold {
    FirstFrameHold() { PlayerPrefs::HoldWrites(); }
    ~FirstFrameHold() { PlayerPrefs::ReleaseWrites(); }
  };
  std::optional<FirstFrameHold> prefsHold;
  prefsHold.emplace();

  while (running) {
    auto frameStart = clock::now();
    int winW = 0, winH = 0, fbW = 0, fbH = 0;
    SDL_GetWindowSize(sdl.window, &winW, &winH);
    SDL_GL_GetDrawableSize(sdl.window, &fbW, &fbH);
    const float px = winW > 0 ? static_cast<float>(fbW) / winW : 1.0f;
    const float py = winH > 0 ? static_cast<float>(fbH) / winH : 1.0f;
    auto toScreen = [&](int x, int y) { return Vector2(x * px, static_cast<float>(fbH) - y * py); };
    bool f12 = false;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointerDown(toScreen(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) Input::PushPointerUp(toScreen(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION: Input::PushPointerMove(toScreen(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEWHEEL:
          Input::Push(InputEvent{InputEvent::Kind::Scroll, {}, KeyCode::None, {}, static_cast<float>(e.wheel.y)});
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          KeyCode k = MapKey(e.key.keysym.sym);
          if (k == KeyCode::None) break;
          bool down = e.type == SDL_KEYDOWN;
          if (down && k == KeyCode::F12 && !e.key.repeat) f12 = true;
          // Held keys repeat only where typing wants it.
          if (down && e.key.repeat && k != KeyCode::Backspace) break;
          Input::PushKey(k, down);
          break;
        }
        case SDL_TEXTINPUT:
          Input::Push(InputEvent{InputEvent::Kind::Text, {}, KeyCode::None, e.text.text, 0});
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
          else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
          else if (e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden = true;
          else if (e.window.event == SDL_WINDOWEVENT_SHOWN) hidden = false;
          else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            minimised = false;
          break;
        default: break;
      }
    }
    const bool background = minimised || hidden;
    if (background != pausedSent) {
      pausedSent = background;
      if (background) {
        awaySince = clock::now();
        world.SendApplicationPause(true);
        if (sdl.audio) SDL_PauseAudioDevice(sdl.audio, 1);
      } else {
        // The time away has passed for the game too, as it has on a phone, before it hears
        // that it is back; the next frame then starts afresh.
        const double away = std::chrono::duration<double>(clock::now() - awaySince).count();
        world.time.realtimeSinceStartup += away;
        world.clock.Tick(away);
        world.SendApplicationPause(false);
        if (sdl.audio) SDL_PauseAudioDevice(sdl.audio, 0);
        last = clock::now();
        dt = 1.0f / 60.0f;
      }
    }
    if (!running) {
      world.SendApplicationQuit();
      break;
    }
    if (background) {
      if (options.seconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= options.seconds) {
        if (!world.quitRequested) world.SendApplicationQuit();
        break;
      }
      SDL_WaitEventTimeout(nullptr, 200);
      continue;
    }

    Screen::SetSize(fbW, fbH);
    const auto stepStart = clock::now();
    world.Step(dt);
    if (Trace::active()) gameMs.push_back(std::chrono::duration<double, std::milli>(clock::now() - stepStart).count());
    ++result.frames;
    if (world.quitRequested) running = false;

    const double elapsed = std::chrono::duration<double>(clock::now() - start).count();
    const bool timeUp = options.seconds > 0 && elapsed >= options.seconds;
    {
      const RenderList& list = render.list();
      if (list.cameras.empty()) renderer.Clear(fbW, fbH, Color(0.11f, 0.12f, 0.16f, 1));
      else renderer.Draw(list, fbW, fbH);
      const ui::UiDrawList* uiList = nullptr;
      if (auto* uiSystem = world.FindSystem<ui::UiSystem>()) uiList = &uiSystem->drawList();
      painter.Paint(&list, uiList, fbW, fbH, dt);

      // The last frame before quitting (or F12) is read back before it is shown.
      bool shotNow = wantShot && (timeUp || (options.seconds <= 0 && result.frames >= 3));
      if (shotNow || f12) {
        std::filesystem::path file = shotNow ? std::filesystem::path(options.screenshot) : DataFolder::Path() / StampedName();
        std::string why;
        if (desktop::SaveFramebufferPng(file, fbW, fbH, why)) {
          result.screenshot = file.string();
          Log::Info("Screenshot saved to " + file.string());
        } else {
          Log::Error("Screenshot failed: " + why);
          if (shotNow) result.error = "Screenshot failed: " + why;
        }
        if (shotNow) {
          wantShot = false;
          running = false;
        }
      }
      int interval = Time::vSyncCount() > 0 ? 1 : 0;
      if (interval != swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval = interval;
      }
      SDL_GL_SwapWindow(sdl.window);
      if (!firstShown) {
        firstShown = true;
        Trace::Emit("first_frame");
        prefsHold.reset();
      }
    }
    if (timeUp) running = false;
    if (!running) {
      if (!world.quitRequested) world.SendApplicationQuit();
      break;
    }

    // Pacing: the target frame rate when vertical sync is off, else the display's rate
    // (a virtual display swaps at once and would spin).
    // A target above the display's rate draws frames nobody sees: it is held to the display.
    double target = 0;
    if (Time::vSyncCount() > 0) target = static_cast<double>(Time::vSyncCount()) / refresh;
    else if (Time::targetFrameRate() > 0) target = 1.0 / std::min(Time::targetFrameRate(), refresh);
    auto due = frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(target));
    if (target > 0 && clock::now() < due) std::this_thread::sleep_until(due);
    auto now = clock::now();
    dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
    last = now;
    if (Trace::active()) {
      frameMs.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
      if (now - statsStart >= std::chrono::seconds(1)) {
        ReportFrames(frameMs, gameMs);
        frameMs.clear();
        gameMs.clear();
        statsStart = now;
      }
    }
  }
  if (sdl.audio) {
    SDL_PauseAudioDevice(sdl.audio, 1);
    audio.SetDeviceAttached(false);
  }
  render.buildEachFrame = false;
  result.ok = result.error.empty();
  return result;
}

}  // namespace engine
