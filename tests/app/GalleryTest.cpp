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

using test::GameBinary;

// Runs the game in the test's data folder; gives the exit code and the trace's events.
int RunGame(const test::TempDir& dir, const std::string& options, std::vector<nlohmann::json>& trace,
        const std::string& env = "") {
  auto tracePath = dir.path() / "trace.jsonl";
  // A trace left by an earlier run in the same folder is removed first, so a game that stops
  // before writing one gives no events instead of stale ones.
  std::filesystem::remove(tracePath);
  // The parts are joined without quotes and read by the shell, so paths and options must hold no
  // spaces or shell characters. Anything in `env` goes in front as NAME=value pairs, which the
  // shell applies to this one command only.
  std::string cmd = env + " " + GameBinary().string() + " --data-dir " + (dir.path() / "data").string() +
                    " --trace " + tracePath.string() + " " + options + " >/dev/null 2>" +
                    (dir.path() / "stderr.txt").string();
  // The call blocks until the command has ended, so the trace file is no longer being written when
  // it is read below.
  int status = std::system(cmd.c_str());
  std::ifstream in(tracePath);
  // Events are appended in file order and `trace` is not cleared. The last argument of parse turns
  // exceptions off, so a malformed line is stored as a discarded value instead of throwing here.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) trace.push_back(nlohmann::json::parse(line, nullptr, false));
  // The result of std::system is a wait status, not the exit code itself, so it has to be
  // unpacked. An abnormal end gives -1, which cannot pass for the 0 the tests ask for.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps the order of the trace, so when a script inspects the same path twice, index 0 is the
// earlier reading and index 1 the later.
std::vector<nlohmann::json> Objects(const std::vector<nlohmann::json>& trace, const std::string& path) {
  std::vector<nlohmann::json> out;
  // Looking up a key in a const JSON object requires that the key exists. Each event therefore
  // needs an "event" field, while "path" is read only for object events and may be absent from the
  // others.
  for (const auto& e : trace)
    if (e["event"] == "object" && e["path"] == path) out.push_back(e);
  return out;
}

TEST(Gallery, OpensByNameAndMovesHeadless) {
  test::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the game opens it. Both moving objects are inspected on either side of the same
  // 0.5 wait, so each gives a pair of readings to compare.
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
  // The sizes are asserted, not just expected, because the lines below index both readings; a
  // missing one ends the test here.
  ASSERT_EQ(spinner.size(), 2u);
  ASSERT_EQ(dot.size(), 2u);
  // Only a difference is required, so speed and easing can be retuned freely. A spinner making
  // whole turns in exactly the time between the readings could look still, though.
  EXPECT_NE(spinner[0]["rotation"], spinner[1]["rotation"]);
  EXPECT_NE(dot[0]["position"], dot[1]["position"]);
  auto toast = Objects(trace, "Toast/Box/Text");
  ASSERT_EQ(toast.size(), 1u);
  EXPECT_EQ(toast[0]["text"], "A short toast");
}

// The widget pages, used through the driver as a finger would: the snapping list dragged,
// the panel shown and closed, the wheel spun to a chosen prize, coins flown to their counter.
TEST(Gallery, WidgetPagesWorkThroughTheDriver) {
  test::TempDir dir;
  // The waits carry the test: the list has to settle after the drag before its second reading, the
  // panel has to finish opening and closing, and the wheel has to stop within 12.5 before its
  // result is read.
  std::ofstream(dir.path() / "widgets.txt") << "tap Canvas/Tab_Lists\n"
                                               "wait 0.3\n"
                                               "inspect Canvas/Lists/Current\n"
                                               "drag 700 520 380 520 0.3\n"
                                               "wait 2\n"
                                               "inspect Canvas/Lists/Current\n"
                                               "tap Canvas/Lists/Btn_ShowPanel\n"
                                               "wait 0.5\n"
                                               "expect-object Canvas/Lists/Panel\n"
                                               "tap Canvas/Lists/Panel/Btn_ClosePanel\n"
                                               "wait 0.5\n"
                                               "inspect Canvas/Lists/Panel\n"
                                               "tap Canvas/Tab_Wheel\n"
                                               "tap Canvas/Wheel/Btn_Sector3\n"
                                               "wait 12.5\n"
                                               "inspect Canvas/Wheel/WheelResult\n"
                                               "tap Canvas/Wheel/Btn_RewardCoins\n"
                                               "wait 2\n"
                                               "inspect Canvas/Wheel/Counter_Coins/Count\n";
  std::vector<nlohmann::json> trace;
  int code = RunGame(dir, "--headless --scene UIKit_Gallery --script " + (dir.path() / "widgets.txt").string(), trace);
  ASSERT_EQ(code, 0);
  auto current = Objects(trace, "Canvas/Lists/Current");
  ASSERT_EQ(current.size(), 2u);
  // The starting card is fixed, but after the drag only a change is required, so the test does not
  // depend on how many cards the drag passes.
  EXPECT_EQ(current[0]["text"], "Current card: 4  (4 of 9)");
  EXPECT_NE(current[1]["text"], current[0]["text"]);
  auto panel = Objects(trace, "Canvas/Lists/Panel");
  // The panel is inspected once, after closing. Finding it with active false shows that closing
  // hides the object and does not destroy it.
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0]["active"], false);
  auto result = Objects(trace, "Canvas/Wheel/WheelResult");
  ASSERT_EQ(result.size(), 1u);
  // The button for sector 3 must always lead to this prize, so the test can name the exact text.
  EXPECT_EQ(result[0]["text"], "Won: 20");
  auto coins = Objects(trace, "Canvas/Wheel/Counter_Coins/Count");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["text"], "Coins 10");
}

// In a window: the screen is drawn as laid out (its motion is checked headless above, where
// the clock is the test's; a busy machine could start a window late enough to hide it).
TEST(GalleryWindow, DrawsTheGallery) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  test::TempDir dir;
  // The display name sends the game's window to the virtual screen, and SDL's dummy audio driver
  // lets it run without a sound device.
  std::string env = "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy";
  std::vector<nlohmann::json> trace;
  const std::string shot = (dir.path() / "gallery.png").string();
  ASSERT_EQ(RunGame(dir, "--scene UIKit_Gallery --seconds 1.5 --screenshot " + shot, trace, env), 0);
  // The display can go now: the game has exited and the checks below need only the saved picture.
  display.Stop();
  test::Picture pic;
  ASSERT_TRUE(pic.Load(shot));
  // The size is taken from the picture, so `band` can scale layout heights to it and flip them
  // from top-down to bottom-up. With h = 960, band(20, 100) starts at 960 * (1 - 100 / 1920) = 910
  // and is 40 high.
  const float w = static_cast<float>(pic.width()), h = static_cast<float>(pic.height());
  auto near = [](int r, int g, int b) {
    // The colour is captured by value because the returned predicate outlives this call's
    // parameters. The three channel differences are summed: (225, 230, 240) against (219, 227,
    // 242) gives 6 + 3 + 2 = 11, a match under 40.
    return [=](test::Pixel p) { return std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b) < 40; };
  };
  // Window areas (origin bottom left) from the 1080 x 1920 layout.
  auto band = [&](float fromTop, float toTop) { return engine::Rect(0, h * (1 - toTop / 1920), w, h * (toTop - fromTop) / 1920); };
  // This threshold grows with the picture, a twentieth of its pixels, while the three below are
  // fixed counts that a much smaller window might not reach.
  EXPECT_GT(pic.Count(near(219, 227, 242)), pic.width() * pic.height() / 20) << "the backdrop";
  EXPECT_GT(pic.Count([](test::Pixel p) { return p.r + p.g + p.b < 200; }, band(20, 100)), 200) << "the title";
  EXPECT_GT(pic.Count(near(64, 140, 242), band(1800, 1920)), 5000) << "the two buttons";
  EXPECT_GT(pic.Count(near(255, 255, 255), band(130, 590)), 20000) << "the cards of the tween kinds";
}

}  // namespace
