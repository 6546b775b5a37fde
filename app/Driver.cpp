/*
 * Turns a text script into checked steps, plays them against the world and records what happens as
 * JSON lines. ParseScript settles the verb, the argument count and the values up front, so
 * Driver::Step indexes and converts arguments without checking again and must be given steps that
 * passed it. Run hands the steps over in order and stops at the first failure or once the world
 * wants to quit. Presses, waits and drags all work the same way: push input, then step the world
 * by FrameSeconds so the game sees it. TraceFile listens to the trace and log sinks for as long as
 * it lives.
 */
#include "app/Driver.h"

#include <time.h>
#include <unistd.h>

#include <cxxabi.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/hub/SceneManager.h"
#include "core/save/DataManager.h"
#include "sdk/AdStage.h"
#include "sdk/Mediation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// The whole string must be the number: "1.5s" stops after 3 of 4 characters and fails. std::stod
// throws on text without a number and on overflow, and it accepts "nan" and "inf", hence the catch
// and the finite test. On failure out may be unset or hold a rejected value.
bool ToDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Bounds of script values: a scripted session plays at most an hour in one step, and leaves
// the app for at most ten years.
constexpr double kMaxPlaySeconds = 3600;
constexpr long long kMaxFrames = 1000000;
// 3650 days of 86400 seconds, 315360000 in all; leap days are not counted.
constexpr double kMaxLeaveSeconds = 10 * 365 * 86400.0;

struct Arity {
  const char* verb;
  int min, max;
};
// The counts are inclusive and are what makes a[0], a[1] and so on valid in CheckValues and Step.
// A verb added here needs a branch in Step too, or it parses and then fails when played.
constexpr Arity kVerbs[] = {{"wait", 1, 1},          {"frames", 1, 1},        {"tap", 1, 2},
                            {"hold", 2, 3},          {"drag", 5, 5},          {"back", 0, 0},
                            {"leave", 1, 1},         {"clock", 2, 2},         {"quit", 0, 0},
                            {"expect-scene", 1, 1},  {"expect-object", 1, 1}, {"inspect", 1, 1},
                            {"pause-game", 0, 0},    {"resume-game", 0, 0},   {"save", 0, 0},
                            {"kill", 0, 0},          {"advert", 1, 1}};

// Stream formatting drops trailing zeros, so 3600.0 reads "3600" in a message where std::to_string
// would give "3600.000000".
std::string FormatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Why a value of a step cannot be played, or empty when it can.
std::string CheckSeconds(const std::string& v, double max) {
  double sec;
  if (ToDouble(v, sec) && sec >= 0 && sec <= max) return {};
  return "'" + v + "' is not a number of seconds from 0 to " + FormatNumber(max);
}

// Takes script coordinates, from the top left, and the screen size at the time the script is read.
// The far edges are outside: on a 540 x 960 screen x may be 539.5 but not 540. Returns the
// complaint, or empty when the point is good.
std::string CheckPoint(const std::string& x, const std::string& y) {
  double px, py;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (ToDouble(x, px) && ToDouble(y, py) && px >= 0 && py >= 0 && px < w && py < h) return {};
  return "'" + x + " " + y + "' is not a point on the " + std::to_string(w) + " x " + std::to_string(h) + " screen";
}

// Call only after the argument count has been checked, as it indexes without looking. Verbs with
// no branch here, and the PATH forms of tap and hold, pass unchecked: objects can be looked up
// only once a scene runs.
std::string CheckValues(const ScriptStep& s) {
  const auto& a = s.args;
  if (s.verb == "wait") return CheckSeconds(a[0], kMaxPlaySeconds);
  if (s.verb == "leave") return CheckSeconds(a[0], kMaxLeaveSeconds);
  if (s.verb == "frames") {
    long long n = -1;
    auto [p, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
    // The end pointer must reach the end of the word, so "10x" and "1.5" are refused; a minus sign
    // parses and is caught by the range.
    if (ec == std::errc() && p == a[0].data() + a[0].size() && n >= 0 && n <= kMaxFrames) return {};
    return "'" + a[0] + "' is not a frame count from 0 to " + std::to_string(kMaxFrames);
  }
  if (s.verb == "tap" && a.size() == 2) return CheckPoint(a[0], a[1]);
  if (s.verb == "hold") {
    std::string e = a.size() == 3 ? CheckPoint(a[0], a[1]) : "";
    // The seconds come last in both forms, so back() serves PATH SECONDS and X Y SECONDS alike.
    if (e.empty()) e = CheckSeconds(a.back(), kMaxPlaySeconds);
    return e.empty() ? e : e + " (hold takes PATH SECONDS or X Y SECONDS)";
  }
  if (s.verb == "drag") {
    std::string e = CheckPoint(a[0], a[1]);
    if (e.empty()) e = CheckPoint(a[2], a[3]);
    if (e.empty()) e = CheckSeconds(a[4], kMaxPlaySeconds);
    return e;
  }
  if (s.verb == "advert" && a[0] != "watched" && a[0] != "closed" && a[0] != "not-ready" && a[0] != "fails")
    return "'advert' takes watched, closed, not-ready or fails, not '" + a[0] + "'";
  // The parser splits on blanks, so the date and the time arrive as two arguments and are joined
  // again. Step joins them the same way before it dereferences the result.
  if (s.verb == "clock" && !engine::DateTime::Parse(a[0] + " " + a[1]))
    return "'" + a[0] + " " + a[1] + "' is not a date dd/MM/yyyy HH:mm:ss";
  return {};
}

// An object by path or name, active or not (an active one first when names repeat).
engine::GameObject* FindAny(const std::string& path) {
  engine::World* w = engine::World::current();
  if (!w) return nullptr;
  engine::GameObject* found = nullptr;
  auto better = [&](engine::GameObject* o) {
    // The first candidate stays unless it is inactive and a later one is active: of inactive A,
    // active B and active C, B wins. Objects already marked for destruction are passed over.
    if (o && !o->IsDestroyRequested() && (!found || (!found->activeInHierarchy() && o->activeInHierarchy()))) found = o;
  };
  // Only the part before the first slash names a root: "Canvas/Form/Btn" asks each root called
  // "Canvas" for "Form/Btn". Roots may share a name, so the search goes on past the first match.
  if (std::size_t slash = path.find('/'); slash != std::string::npos) {
    for (engine::GameObject* r : w->roots())
      if (r->name == path.substr(0, slash))
        if (engine::Transform* t = r->transform()->Find(std::string_view(path).substr(slash + 1))) better(t->gameObject());
    return found;
  }
  w->ForEachObject([&](engine::GameObject* o) {
    if (o->name == path) better(o);
  });
  return found;
}

// A class name without its namespaces.
std::string TypeName(const engine::Component& c) {
  int status = 0;
  const char* raw = typeid(c).name();
  // The demangled text is allocated with malloc and belongs to the caller, so it is copied into
  // name before being freed. On failure the pointer is null, which free accepts, and the raw name
  // is used.
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  if (std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

nlohmann::ordered_json ToJson(const engine::Vector3& v) {
  auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
  return {r(v.x), r(v.y), r(v.z)};
}

nlohmann::ordered_json ToJson(const engine::Color& c) {
  auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
  return {r(c.r), r(c.g), r(c.b), r(c.a)};
}

// Both lie on one line from the root down: a press on one reaches the other or comes from it.
bool OnOneLine(const engine::GameObject* a, const engine::GameObject* b) {
  // The walk starts at x itself, so an object counts as being on one line with itself.
  auto below = [](const engine::GameObject* x, const engine::GameObject* top) {
    for (const engine::Transform* t = x->transform(); t; t = t->parent())
      if (t->gameObject() == top) return true;
    return false;
  };
  return below(a, b) || below(b, a);
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // The cut is made at a '#' anywhere in the line, so an object name containing one cannot be
    // written in a script; nor can one with blanks, since words are split on them.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptStep s;
    s.line = n;
    // Blank and comment lines give no step but have been counted, so the line numbers in errors
    // match the file.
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
    if (std::string bad = CheckValues(s); !bad.empty()) {
      error = "line " + std::to_string(n) + ": " + bad;
      return std::nullopt;
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

// A target frame rate of zero or less means none is set here, and 60 is used. It is read afresh
// for each frame, so a change made by the game takes effect on the next one.
float Driver::FrameSeconds() const {
  int fps = world_.time.targetFrameRate;
  return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

void Driver::RunFor(double seconds) {
  // The tiny slack keeps a rounding error below a nanosecond from costing one more frame. With 0
  // seconds the end already lies behind the clock and no frame is run.
  double end = world_.time.realtimeSinceStartup + seconds - 1e-9;
  while (world_.time.realtimeSinceStartup < end && !world_.quitRequested) world_.Step(FrameSeconds());
}

// Flips y only: on a screen 960 high, a script's 100 becomes 860 for the engine.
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
  std::optional<engine::Vector2> p;
  // Interface objects are placed by the middle of their screen rectangle, all others by projecting
  // their position through the main camera.
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform())) {
    engine::Rect r = rt->GetScreenRect();
    p = engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  } else if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
    if (s.z <= 0) {
      error = "'" + path + "' is behind the camera";
      return std::nullopt;
    }
    p = engine::Vector2(s.x, s.y);
  } else {
    error = "object '" + path + "' has no place on the screen";
    return std::nullopt;
  }
  // Only what a finger could press: the middle on the screen, and no interface element over
  // it that takes the press. (What lies behind a 3D object is not over it.)
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Turned back to the script's top-left origin, so the numbers in an error can be used in a tap X
  // Y step.
  const std::string at = " (" + FormatNumber(std::round(p->x)) + ", " + FormatNumber(std::round(h - p->y)) + ")";
  // Written as a negated "inside" test so that a NaN coordinate also counts as off the screen.
  if (!(p->x >= 0 && p->y >= 0 && p->x < w && p->y < h)) {
    error = "'" + path + "' is off the screen: its middle is at" + at;
    return std::nullopt;
  }
  if (auto* events = engine::ui::EventSystem::current())
    if (engine::GameObject* hit = events->RaycastUI(*p)) {
      // The element hit may be only a part of the control that takes the press, such as a label on
      // a button. So the handler for pointer-down is compared, then the one for click, and failing
      // both the element itself, which still covers what is under it.
      engine::GameObject* taker = engine::ui::GetEventHandler<engine::ui::IPointerDownHandler>(hit);
      if (!taker) taker = engine::ui::GetEventHandler<engine::ui::IPointerClickHandler>(hit);
      if (!taker) taker = hit;
      if (!OnOneLine(taker, go)) {
        error = "'" + path + "' is covered at" + at + " by '" + engine::ui::EventSystem::PathOf(taker) + "'";
        return std::nullopt;
      }
    }
  return p;
}

// Runs one frame so that the game sees the pointer down before any later move or release is
// pushed.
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
    // A quit during the script is not a failure: the remaining steps are dropped and the result is
    // ok.
    if (world_.quitRequested) break;
    ScriptResult r = Step(s);
    if (!r.ok) {
      r.error = "line " + std::to_string(s.line) + ": " + r.error;
      return r;
    }
  }
  return {};
}

void Driver::Inspect(const std::string& path, engine::GameObject* go) {
  nlohmann::ordered_json e;
  e["path"] = path;
  e["found"] = go != nullptr;
  // A missing object is still traced, with found false, before Step reports the failure.
  if (!go) {
    engine::Trace::Emit("object", std::move(e));
    return;
  }
  e["active"] = go->activeInHierarchy();
  e["active_self"] = go->activeSelf();
  e["position"] = ToJson(go->transform()->position());
  e["rotation"] = ToJson(go->transform()->eulerAngles());
  if (auto* text = go->GetComponent<engine::ui::Text>()) e["text"] = text->text;
  else if (auto* label = go->GetComponent<engine::WorldText>()) e["text"] = label->text;
  if (auto* image = go->GetComponent<engine::ui::Image>()) {
    e["fill"] = std::round(static_cast<double>(image->fillAmount) * 1000.0) / 1000.0;
    e["color"] = ToJson(image->color);
  }
  if (auto* control = go->GetComponent<engine::ui::Selectable>()) e["interactable"] = control->IsInteractable();
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  // Components marked for destruction may still be in the list, so they are left out.
  for (const auto& c : go->components())
    if (!c->IsDestroyRequested()) names.push_back(TypeName(*c));
  e["components"] = std::move(names);
  engine::Trace::Emit("object", std::move(e));
}

ScriptResult Driver::Step(const ScriptStep& s) {
  auto fail = [](std::string e) { return ScriptResult{false, std::move(e)}; };
  const auto& a = s.args;
  // Emitted before the step is played, so a step that fails or kills the process is in the trace
  // too.
  engine::Trace::Emit("step", {{"line", s.line}, {"verb", s.verb}, {"args", a}});
  // Values were checked when the script was read.
  auto seconds = [](const std::string& v) {
    double sec = 0;
    ToDouble(v, sec);
    return sec;
  };
  if (s.verb == "wait") {
    RunFor(seconds(a[0]));
    return {};
  }
  if (s.verb == "leave") {
    world_.LeaveApp(seconds(a[0]));
    world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "frames") {
    long long n = std::stoll(a[0]);
    for (long long i = 0; i < n && !world_.quitRequested; ++i) world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "tap" || s.verb == "hold") {
    std::optional<engine::Vector2> p;
    std::string error;
    // The argument count tells the two forms apart: tap has 1 and hold 2 when given a path, one
    // more when given X Y.
    bool byPath = (s.verb == "tap" && a.size() == 1) || (s.verb == "hold" && a.size() == 2);
    if (byPath) p = PointOf(a[0], error);
    else p = ParsePoint(a[0], a[1]);
    if (!p) return fail(error);
    // x and y are engine coordinates, from the bottom left, while target keeps the script's own
    // words.
    engine::Trace::Emit("tap", {{"target", byPath ? a[0] : a[0] + " " + a[1]}, {"x", p->x}, {"y", p->y}});
    Press(*p);
    // Press has already run a frame, so the pointer stays down for that frame and the given
    // seconds on top.
    if (s.verb == "hold") RunFor(seconds(a.back()));
    Release(*p);
    return {};
  }
  if (s.verb == "drag") {
    auto p1 = ParsePoint(a[0], a[1]);
    auto p2 = ParsePoint(a[2], a[3]);
    Press(*p1);
    // Cut down to whole frames: 0.11 seconds at 60 frames a second is 6.6, so 6. At least one
    // frame is needed, since a drag of 0 seconds would otherwise divide by zero and never move.
    int frames = std::max(1, static_cast<int>(seconds(a[4]) / FrameSeconds()));
    for (int i = 1; i <= frames; ++i) {
      // Counting from 1 makes t exactly 1 in the last frame, so the pointer is at the end point
      // before the release.
      float t = static_cast<float>(i) / static_cast<float>(frames);
      engine::Input::PushPointerMove(*p1 + (*p2 - *p1) * t);
      world_.Step(FrameSeconds());
    }
    Release(*p2);
    return {};
  }
  if (s.verb == "back") {
    // Key down and key up each get a frame; pushed together, they would reach the game in the same
    // one.
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    world_.Step(FrameSeconds());
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "clock") {
    world_.clock.Set(*engine::DateTime::Parse(a[0] + " " + a[1]));
    return {};
  }
  if (s.verb == "quit") {
    world_.SendApplicationQuit();
    return {};
  }
  if (s.verb == "expect-scene") {
    // Looks at the scene as it stands and runs no frame, so a script must wait first if a change
    // of scene is still under way. The same goes for expect-object.
    if (world_.activeSceneName() != a[0])
      return fail("expected scene '" + a[0] + "', the scene is '" + world_.activeSceneName() + "'");
    return {};
  }
  if (s.verb == "expect-object") {
    if (!engine::GameObject::Find(a[0])) return fail("expected an active object '" + a[0] + "'");
    return {};
  }
  if (s.verb == "inspect") {
    engine::GameObject* go = FindAny(a[0]);
    Inspect(a[0], go);
    if (!go) return fail("no object '" + a[0] + "'");
    return {};
  }
  if (s.verb == "pause-game" || s.verb == "resume-game") {
    SceneManager* hub = SceneManager::ins;
    if (!hub) return fail("the scene '" + world_.activeSceneName() + "' has no hub to pause");
    hub->isPause = s.verb == "pause-game";
    world_.Step(FrameSeconds());
    return {};
  }
  if (s.verb == "save") {
    DataManager* data = DataManager::ins;
    if (!data || !data->isLoaded) return fail("there is no loaded record to save");
    data->SaveGame();
    return {};
  }
  if (s.verb == "advert") {
    // The next full-screen advert's outcome; not-ready takes the loaded adverts away now.
    if (a[0] == "not-ready") sdk::Mediation::ExpireLoaded();
    else sdk::AdStage::Script(a[0] == "watched" ? sdk::AdOutcome::Watched
                              : a[0] == "closed" ? sdk::AdOutcome::Closed
                                                 : sdk::AdOutcome::Fails);
    return {};
  }
  if (s.verb == "kill") {
    // As a crash: nothing more runs and nothing is saved.
    std::fflush(nullptr);
    // Skips destructors and exit handlers, which is why the C streams are flushed just before;
    // TraceFile flushes each line by itself. The code 0 lets a script that ends in a kill count as
    // a success.
    std::_Exit(0);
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
  // The boot-time clock counts from boot, as the kernel's start field does, so the two can be
  // subtracted.
  timespec boot{};
  long ticks = sysconf(_SC_CLK_TCK);
  if (close == std::string::npos || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  // The text after the bracket begins with field 3, so the count starts there and field is left
  // holding number 22.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  char* end = nullptr;
  double started = static_cast<double>(std::strtoull(field.c_str(), &end, 10)) / static_cast<double>(ticks);
  // For example, a start at 250000 ticks with 100 ticks a second is 2500 s after boot; if the
  // clock now reads 2500.3, the process is 0.3 s old.
  double age = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 - started;
  // Anything implausible falls back to the present moment: no digits, a negative age, or 5 seconds
  // and more, which is too long for a process still starting up.
  if (end == field.c_str() || !(age >= 0 && age < 5)) return now;
  return now - std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(age));
}

// Set during static initialization, before main, while the age is still small enough for the limit
// in ProcessStart.
const SteadyClock::time_point processStart = ProcessStart();

}  // namespace

double ProcessSeconds() { return std::chrono::duration<double>(SteadyClock::now() - processStart).count(); }

TraceFile::TraceFile(const std::filesystem::path& path, engine::World& world, bool realTime)
    : out_(path), world_(world) {
  // Without a file no sinks are added; the caller finds out through ok().
  if (!out_.is_open()) return;
  // Both sinks hold copies of this writer, and with it the this pointer, so the object must stay
  // where it is until the destructor has removed them.
  auto write = [this, realTime](std::string_view event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    double t = realTime ? ProcessSeconds() : world_.time.realtimeSinceStartup;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["frame"] = world_.time.frameCount;
    line["event"] = event;
    // Event fields are copied in last, so one named t, frame or event would replace the standard
    // value.
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // from inside the game's logging.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed line by line, so the trace is complete up to a kill step, which runs no destructors.
    out_.flush();
  };
  traceSink_ = engine::Trace::AddSink(write);
  logSink_ = engine::Log::AddSink([write](const engine::LogEntry& e) {
    write("log", {{"level", engine::LogLevelName(e.level)}, {"text", e.text}});
  });
}

// The writer uses out_ and world_, so the sinks must go before either does; the world has to
// outlive this object.
TraceFile::~TraceFile() {
  engine::Trace::RemoveSink(traceSink_);
  engine::Log::RemoveSink(logSink_);
}

}  // namespace app
