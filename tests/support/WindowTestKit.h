#pragma once
// What the window tests share: a virtual X display of their own, the environment that points
// the window at it, and the screenshot read back as pixels.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// Starts a virtual display named `var` for the test, or skips the test when Xvfb is not
// installed; a display that does not start fails it.
#define TOLLIVEX_VIRTUAL_DISPLAY(var)                                                          \
  if (::test::VirtualDisplay::Binary().empty())                                                \
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests installs xvfb and xauth)";   \
  ::test::VirtualDisplay var;                                                                  \
  if (std::string var##Why; !var.Start(var##Why)) FAIL() << var##Why

namespace test {

// An Xvfb on a free display number, stopped by its pid (also when the test fails).
class VirtualDisplay {
 public:
  // The Xvfb program, or empty when it is not installed.
  static std::string Binary();
  bool Start(std::string& why);
  void Stop();
  ~VirtualDisplay() { Stop(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// DISPLAY set to `display` and no sound device for the scope; both put back afterwards.
class DisplayEnvironment {
 public:
  explicit DisplayEnvironment(const std::string& display);
  ~DisplayEnvironment();
  DisplayEnvironment(const DisplayEnvironment&) = delete;
  DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// Runs the world in a window on the display for `seconds`, takes a screenshot to `screenshot`,
// then stops the display. With the environment variable `keepVariable` set to a path, a copy of
// the screenshot is kept there.
engine::DesktopResult RunWindowed(VirtualDisplay& display, engine::World& world, double seconds,
                                  const std::string& screenshot, const char* keepVariable);

struct Pixel {
  int r = 0, g = 0, b = 0;
};

// A PNG read back. Window points have their origin at the bottom left, as the engine's
// screen points do; PNG rows go from the top.
class Picture {
 public:
  bool Load(const std::string& path);
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel AtRow(int x, int rowFromTop) const;
  Pixel AtWindow(engine::Vector2 p) const;
  // How many pixels inside a window rectangle (the whole picture when empty) pass `test`.
  int Count(const std::function<bool(Pixel)>& test, engine::Rect area = {}) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgb_;
};

}  // namespace test
