#include "app/Driver.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#if __has_include("engine/ui/RectTransform.h")
#include "engine/ui/RectTransform.h"
#define TOLLIVEX_HAS_UI 1
#endif
#if __has_include("engine/render/Camera.h")
#include "engine/render/Camera.h"
#define TOLLIVEX_HAS_CAMERA 1
#endif

namespace app {
namespace {

bool ToDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

struct Arity {
  const char* verb;
  int min, max;
};
constexpr Arity kVerbs[] = {{"wait", 1, 1},  {"frames", 1, 1},       {"tap", 1, 2},          {"hold", 2, 3},
                            {"drag", 5, 5},  {"back", 0, 0},         {"leave", 1, 1},        {"clock", 2, 2},
                            {"quit", 0, 0},  {"expect-scene", 1, 1}, {"expect-object", 1, 1}};

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptStep s;
    s.line = n;
    if (!(words >> s.verb)) continue;
    for (std::string w; words >> w;) s.args.push_back(w);
    const Arity* a = nullptr;
    for (const Arity& v : kVerbs)
      if (s.verb == v.verb) a = &v;
    if (!a) {
      error = "line " + std::to_string(n) + ": unknown step '" + s.verb + "'";
      return std::nullopt;
    }
    int count = static_cast<int>(s.args.size());
    if (count < a->min || count > a->max) {
      error = "line " + std::to_string(n) + ": '" + s.verb + "' takes " + std::to_string(a->min) +
              (a->max != a->min ? " to " + std::to_string(a->max) : "") + " argument(s)";
      return std::nullopt;
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

float Driver::FrameSeconds() const {
  int fps = world_.time.targetFrameRate;
  return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

void Driver::RunFor(double seconds) {
  double end = world_.time.realtimeSinceStartup + seconds - 1e-9;
  while (world_.time.realtimeSinceStartup < end && !world_.quitRequested) world_.Step(FrameSeconds());
}

std::optional<engine::Vector2> Driver::ParsePoint(const std::string& x, const std::string& y) const {
  double px, py;
  if (!ToDouble(x, px) || !ToDouble(y, py)) return std::nullopt;
  // Scripts count from the top left, as people do; the engine from the bottom left.
  return engine::Vector2(static_cast<float>(px), static_cast<float>(engine::Screen::height() - py));
}

std::optional<engine::Vector2> Driver::PointOf(const std::string& path, std::string& error) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go) {
    error = "no active object '" + path + "'";
    return std::nullopt;
  }
#ifdef TOLLIVEX_HAS_UI
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform())) {
    engine::Rect r = rt->GetScreenRect();
    return engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
#endif
#ifdef TOLLIVEX_HAS_CAMERA
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    return engine::Vector2(p.x, p.y);
  }
#endif
  error = "object '" + path + "' has no place on the screen";
  return std::nullopt;
}

void Driver::Press(engine::Vector2 p) {
  engine::Input::PushPointerDown(p);
  world_.Step(FrameSeconds());
}

void Driver::Release(engine::Vector2 p) {
  engine::Input::PushPointerUp(p);
  world_.Step(FrameSeconds());
}

ScriptResult Driver::Run(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps) {
    if (world_.quitRequested) break;
    ScriptResult r = Step(s);
    if (!r.ok) {
      r.error = "line " + std::to_string(s.line) + ": " + r.error;
      return r;
    }
  }
  return {};
}

ScriptResult Driver::Step(const ScriptStep& s) {
  auto fail = [](std::string e) { return ScriptResult{false, std::move(e)}; };
  const auto& a = s.args;
  engine::Trace::Emit("step", {{"line", s.line}, {"verb", s.verb}, {"args", a}});
  if (s.verb == "wait" || s.verb == "leave") {
    double sec;
    if (!ToDouble(a[0], sec) || sec < 0) return fail("'" + a[0] + "' is not a number of seconds");
    if (s.verb == "wait") RunFor(sec);
    else {
      world_.LeaveApp(sec);
      world_.Step(FrameSeconds());
    }
    return {};
  }
  if (s.verb == "frames") {
    double n;
    if (!ToDouble(a[0], n) || n < 0) return fail("'" + a[0] + "' is not a frame count");
    for (int i = 0; i < static_cast<int>(n) && !world_.quitRequested; ++i) world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "tap" || s.verb == "hold") {
    std::optional<engine::Vector2> p;
    std::string error;
    bool byPath = (s.verb == "tap" && a.size() == 1) || (s.verb == "hold" && a.size() == 2);
    if (byPath) p = PointOf(a[0], error);
    else {
      p = ParsePoint(a[0], a[1]);
      if (!p) error = "bad point '" + a[0] + " " + a[1] + "'";
    }
    if (!p) return fail(error);
    engine::Trace::Emit("tap", {{"target", byPath ? a[0] : a[0] + " " + a[1]}, {"x", p->x}, {"y", p->y}});
    Press(*p);
    if (s.verb == "hold") {
      double sec;
      if (!ToDouble(a.back(), sec) || sec < 0) return fail("'" + a.back() + "' is not a number of seconds");
      RunFor(sec);
    }
    Release(*p);
    return {};
  }
  if (s.verb == "drag") {
    auto p1 = ParsePoint(a[0], a[1]);
    auto p2 = ParsePoint(a[2], a[3]);
    double sec;
    if (!p1 || !p2 || !ToDouble(a[4], sec) || sec < 0) return fail("drag takes X1 Y1 X2 Y2 SECONDS");
    Press(*p1);
    int frames = std::max(1, static_cast<int>(sec / FrameSeconds()));
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      engine::Input::PushPointerMove(*p1 + (*p2 - *p1) * t);
      world_.Step(FrameSeconds());
    }
    Release(*p2);
    return {};
  }
  if (s.verb == "back") {
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    world_.Step(FrameSeconds());
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "clock") {
    auto dt = engine::DateTime::Parse(a[0] + " " + a[1]);
    if (!dt) return fail("'" + a[0] + " " + a[1] + "' is not a date dd/MM/yyyy HH:mm:ss");
    world_.clock.Set(*dt);
    return {};
  }
  if (s.verb == "quit") {
    world_.SendApplicationQuit();
    return {};
  }
  if (s.verb == "expect-scene") {
    if (world_.activeSceneName() != a[0])
      return fail("expected scene '" + a[0] + "', the scene is '" + world_.activeSceneName() + "'");
    return {};
  }
  if (s.verb == "expect-object") {
    if (!engine::GameObject::Find(a[0])) return fail("expected an active object '" + a[0] + "'");
    return {};
  }
  return fail("unknown step '" + s.verb + "'");
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// When the process began, on the steady clock. The kernel's record of the start (in clock
// ticks since boot) also counts the time spent loading libraries before any of our code ran.
SteadyClock::time_point ProcessStart() {
  SteadyClock::time_point now = SteadyClock::now();
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 (start time) counts from the one after the command name, which may hold spaces.
  std::size_t close = text.rfind(')');
  timespec boot{};
  long ticks = sysconf(_SC_CLK_TCK);
  if (close == std::string::npos || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  char* end = nullptr;
  double started = static_cast<double>(std::strtoull(field.c_str(), &end, 10)) / static_cast<double>(ticks);
  double age = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 - started;
  if (end == field.c_str() || !(age >= 0 && age < 5)) return now;
  return now - std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(age));
}

const SteadyClock::time_point processStart = ProcessStart();

}  // namespace

double ProcessSeconds() { return std::chrono::duration<double>(SteadyClock::now() - processStart).count(); }

TraceFile::TraceFile(const std::filesystem::path& path, engine::World& world, bool realTime)
    : out_(path), world_(world) {
  if (!out_.is_open()) return;
  auto write = [this, realTime](std::string_view event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    double t = realTime ? ProcessSeconds() : world_.time.realtimeSinceStartup;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["frame"] = world_.time.frameCount;
    line["event"] = event;
    for (auto& [k, v] : fields.items()) line[k] = v;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
  };
  traceSink_ = engine::Trace::AddSink(write);
  logSink_ = engine::Log::AddSink([write](const engine::LogEntry& e) {
    write("log", {{"level", engine::LogLevelName(e.level)}, {"text", e.text}});
  });
}

TraceFile::~TraceFile() {
  engine::Trace::RemoveSink(traceSink_);
  engine::Log::RemoveSink(logSink_);
}

}  // namespace app
