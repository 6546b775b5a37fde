// The interface library's gallery, opened by name as a player would: headless through the
// driver, and in a window under a virtual display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

namespace {

std::filesystem::path GameBinary() {
  if (const char* p = std::getenv("TOLLIVEX_TEST_BIN")) return p;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "tollivex";
}

// Runs the game in the test's data folder; gives the exit code and the trace's events.
int RunGame(const test::TempDir& dir, const std::string& options, std::vector<nlohmann::json>& trace,
        const std::string& env = "") {
  auto tracePath = dir.path() / "trace.jsonl";
  std::filesystem::remove(tracePath);
  std::string cmd = env + " " + GameBinary().string() + " --data-dir " + (dir.path() / "data").string() +
                    " --trace " + tracePath.string() + " " + options + " >/dev/null 2>" +
                    (dir.path() / "stderr.txt").string();
  int status = std::system(cmd.c_str());
  std::ifstream in(tracePath);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> Objects(const std::vector<nlohmann::json>& trace, const std::string& path) {
  std::vector<nlohmann::json> out;
  for (const auto& e : trace)
    if (e["event"] == "object" && e["path"] == path) out.push_back(e);
  return out;
}

TEST(Gallery, OpensByNameAndMovesHeadless) {
  test::TempDir dir;
  std::ofstream(dir.path() / "gallery.txt") << "expect-scene UIKit_Gallery\n"
                                               "wait 0.6\n"
                                               "inspect Canvas/Rotate/Spinner\n"
                                               "inspect Canvas/Dot_InOutBounce\n"
                                               "wait 0.5\n"
                                               "inspect Canvas/Rotate/Spinner\n"
                                               "inspect Canvas/Dot_InOutBounce\n"
                                               "tap Canvas/Btn_ShortToast\n"
                                               "wait 0.2\n"
                                               "inspect Toast/Box/Text\n";
  std::vector<nlohmann::json> trace;
  int code = RunGame(dir, "--headless --scene UIKit_Gallery --script " + (dir.path() / "gallery.txt").string(), trace);
  ASSERT_EQ(code, 0);
  auto spinner = Objects(trace, "Canvas/Rotate/Spinner");
  auto dot = Objects(trace, "Canvas/Dot_InOutBounce");
  ASSERT_EQ(spinner.size(), 2u);
  ASSERT_EQ(dot.size(), 2u);
  EXPECT_NE(spinner[0]["rotation"], spinner[1]["rotation"]);
  EXPECT_NE(dot[0]["position"], dot[1]["position"]);
  auto toast = Objects(trace, "Toast/Box/Text");
  ASSERT_EQ(toast.size(), 1u);
  EXPECT_EQ(toast[0]["text"], "A short toast");
}

// Two screenshots of the window a little apart: the rows of presets have moved, the title
// has not.
TEST(GalleryWindow, MovesOnScreen) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  test::TempDir dir;
  std::string env = "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy";
  std::vector<nlohmann::json> trace;
  const std::string first = (dir.path() / "first.png").string(), second = (dir.path() / "second.png").string();
  ASSERT_EQ(RunGame(dir, "--scene UIKit_Gallery --seconds 1.0 --screenshot " + first, trace, env), 0);
  ASSERT_EQ(RunGame(dir, "--scene UIKit_Gallery --seconds 1.7 --screenshot " + second, trace, env), 0);
  display.Stop();
  test::Picture a, b;
  ASSERT_TRUE(a.Load(first));
  ASSERT_TRUE(b.Load(second));
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  auto differing = [&](int rowFrom, int rowTo) {
    int n = 0;
    for (int y = rowFrom; y < rowTo; ++y)
      for (int x = 0; x < a.width(); ++x) {
        test::Pixel p = a.AtRow(x, y), q = b.AtRow(x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++n;
      }
    return n;
  };
  const int h = a.height();
  EXPECT_EQ(differing(0, h * 45 / 1920), 0) << "the title stands still";
  EXPECT_GT(differing(h * 680 / 1920, h * 1500 / 1920), 2000) << "the preset dots move";
  EXPECT_GT(differing(h * 130 / 1920, h * 590 / 1920), 1000) << "the tween kinds move";
}

}  // namespace
