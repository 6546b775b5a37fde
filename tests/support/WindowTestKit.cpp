#include "support/WindowTestKit.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stb/stb_image.h>

// The sanitizer build should not count system libraries' memory as ours: SDL keeps a
// D-Bus connection it never hands back, and SDL and Mesa unload libraries on quit, which
// would leave their blocks without a name. Keeping them loaded keeps them accounted for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// The sanitizer's record of the GL driver's thread-local blocks (made as they are first used)
// can hold a bogus range, and the leak check at exit crashes reading it. Without that record
// those blocks are still scanned: they are heap blocks reached from the thread's own TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
static void* const pinnedDbus = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
static void* const pinnedDri = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);

namespace test {

std::string VirtualDisplay::Binary() {
  for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
    if (std::filesystem::exists(c)) return c;
  return {};
}

bool VirtualDisplay::Start(std::string& why) {
  std::string xvfb = Binary();
  for (int n = 90 + static_cast<int>(getpid() % 50); n < 400; ++n) {
    const std::string num = std::to_string(n);
    const std::filesystem::path socket = std::filesystem::path("/tmp/.X11-unix") / ("X" + num);
    if (std::filesystem::exists(std::filesystem::path("/tmp") / (".X" + num + "-lock")) || std::filesystem::exists(socket))
      continue;
    std::string display(":");
    display += num;
    pid_ = fork();
    if (pid_ < 0) break;
    if (pid_ == 0) {
      execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // The number is ours once the server's lock names our child: another test may have
    // started a server on the same number a moment earlier, and its socket looks the same.
    const std::filesystem::path lock = std::filesystem::path("/tmp") / (".X" + num + "-lock");
    for (int i = 0; i < 100; ++i) {
      long owner = 0;
      if (std::ifstream in(lock); in >> owner) {
        if (owner != pid_) break;  // lost the race for the number
        if (std::filesystem::exists(socket)) {
          display_ = display;
          return true;
        }
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {  // lost a race for the number
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
  }
  why = "could not start Xvfb on any display number";
  return false;
}

void VirtualDisplay::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

DisplayEnvironment::DisplayEnvironment(const std::string& display) {
  for (const char* name : {"DISPLAY", "SDL_AUDIODRIVER"}) {
    const char* v = std::getenv(name);
    saved_.push_back(Saved{name, v != nullptr, v ? v : ""});
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

DisplayEnvironment::~DisplayEnvironment() {
  for (const Saved& s : saved_) {
    if (s.had) setenv(s.name, s.value.c_str(), 1);
    else unsetenv(s.name);
  }
}

bool Picture::Load(const std::string& path) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &width_, &height_, &n, 3);
  if (!data) return false;
  rgb_.assign(data, data + static_cast<std::size_t>(width_) * height_ * 3);
  stbi_image_free(data);
  return true;
}

Pixel Picture::AtRow(int x, int rowFromTop) const {
  if (x < 0 || rowFromTop < 0 || x >= width_ || rowFromTop >= height_) return {};
  const unsigned char* p = rgb_.data() + (static_cast<std::size_t>(rowFromTop) * width_ + x) * 3;
  return Pixel{p[0], p[1], p[2]};
}

Pixel Picture::AtWindow(engine::Vector2 p) const {
  return AtRow(static_cast<int>(p.x), height_ - 1 - static_cast<int>(p.y));
}

int Picture::Count(const std::function<bool(Pixel)>& test, engine::Rect area) const {
  if (area.width <= 0 || area.height <= 0) area = engine::Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
  int n = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
      if (x >= 0 && y >= 0 && x < width_ && y < height_ && test(AtRow(x, height_ - 1 - y))) ++n;
  return n;
}

engine::DesktopResult RunWindowed(VirtualDisplay& display, engine::World& world, double seconds,
                                  const std::string& screenshot, const char* keepVariable) {
  engine::DesktopOptions opt;
  opt.seconds = seconds;
  opt.screenshot = screenshot;
  opt.audio = false;
  engine::DesktopResult r;
  {
    DisplayEnvironment env(display.display());
    r = engine::RunDesktop(world, opt);
  }
  display.Stop();
  if (const char* keep = std::getenv(keepVariable); keep && r.ok && r.screenshot == screenshot) {
    std::error_code ec;
    std::filesystem::copy_file(screenshot, keep, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return r;
}

}  // namespace test
