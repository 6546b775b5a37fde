#pragma once
// The desktop window: SDL2 + OpenGL 3.3 core. Runs a world frame by frame on real time,
// feeds it the mouse (as touch 0), keys and text, draws the 3D scene and the interface,
// plays its audio, and stops when the window closes or the world asks to quit.
//
//   engine::DesktopOptions opt;
//   if (!engine::DesktopOptions::ParseArgs(args, opt, error)) ...
//   engine::DesktopResult r = engine::RunDesktop(world, opt);
//   if (!r.ok) std::fprintf(stderr, "%s\n", r.error.c_str());
#include <string>
#include <vector>

namespace engine {

class World;

struct DesktopOptions {
  int width = 540;            // portrait by default, like a phone
  int height = 960;
  std::string title = "Tollivex";
  bool resizable = true;
  double seconds = 0;         // quit after this much real time; 0 runs until closed
  std::string screenshot;     // a PNG written once `seconds` have passed, then quit
  bool audio = true;

  // Takes --window WxH, --screenshot FILE and --seconds S out of args (the others stay).
  // False with a reason on a malformed value.
  static bool ParseArgs(std::vector<std::string>& args, DesktopOptions& out, std::string& error);
};

struct DesktopResult {
  bool ok = false;
  std::string error;          // why the window could not run (no display, no GL 3.3...)
  bool badOptions = false;    // the error is in the options asked for (a window too large)
  long long frames = 0;
  std::string screenshot;     // the file written, if any
};

DesktopResult RunDesktop(World& world, const DesktopOptions& options);

}  // namespace engine
