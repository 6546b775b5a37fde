#pragma once
// The headless driver: plays a scripted session without a window and writes a trace.
//
// A script is a text file, one step per line ('#' starts a comment):
//   wait SECONDS              let the game run this long
//   frames N                  run N frames
//   tap PATH                  tap the middle of an object found by path, e.g. Canvas/Form/Btn_Play
//   tap X Y                   tap a window point (pixels, origin top-left)
//   hold PATH|X Y SECONDS     press, keep pressed, release
//   drag X1 Y1 X2 Y2 SECONDS  press at one point, move to the other, release
//   back                      press the back key
//   leave SECONDS             leave the app for this long and come back
//   clock dd/MM/yyyy HH:mm:ss set the calendar
//   expect-scene NAME         fail unless this scene is the active one
//   expect-object PATH        fail unless this object exists and is active
//   inspect PATH              write the object's state to the trace
//   pause-game / resume-game  stand or restart the hub's game clock
//   save                      save the record now
//   advert OUTCOME            the next advert: watched, closed or fails; not-ready expires the loaded ones
//   kill                      end the process at once, as a crash would
//   quit                      quit the app (the rest of the script is not run)
// Values are checked when the script is read; tap PATH presses only what a finger could.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace app {

struct ScriptStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

struct ScriptResult {
  bool ok = true;
  std::string error;
};

// Parses a script; a malformed line is an error naming its line.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

class Driver {
 public:
  explicit Driver(engine::World& world) : world_(world) {}
  ScriptResult Run(const std::vector<ScriptStep>& steps);
  // Lets the game run for this much real time.
  void RunFor(double seconds);
  float FrameSeconds() const;

 private:
  ScriptResult Step(const ScriptStep& s);
  std::optional<engine::Vector2> PointOf(const std::string& path, std::string& error);
  std::optional<engine::Vector2> ParsePoint(const std::string& x, const std::string& y) const;
  void Inspect(const std::string& path, engine::GameObject* go);
  void Press(engine::Vector2 p);
  void Release(engine::Vector2 p);

  engine::World& world_;
};

// Seconds of real time since the process started.
double ProcessSeconds();

// Writes trace events and log lines to a file as JSON lines. Each line's `t` is the world's
// real time (virtual, headless) or, with realTime, ProcessSeconds().
class TraceFile {
 public:
  TraceFile(const std::filesystem::path& path, engine::World& world, bool realTime = false);
  ~TraceFile();
  bool ok() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  engine::World& world_;
  int traceSink_ = 0;
  int logSink_ = 0;
};

}  // namespace app
