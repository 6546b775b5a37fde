// Library chatter on stderr goes to the log; without a sound device the console hears it once.
#include "engine/backend/desktop/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

using engine::desktop::StderrCapture;

namespace {

TEST(StderrCapture, CatchesLinesFromStdioAndFromTheDescriptor) {
  std::vector<std::string> lines;
  {
    StderrCapture capture;
    std::fprintf(stderr, "ALSA lib one: cannot find card '0'\n");
    const char raw[] = "written straight to fd 2\n\nlast line without end";
    ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    lines = capture.Stop();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib one: cannot find card '0'", "written straight to fd 2",
                                             "last line without end"}));
  // stderr is back: a second capture sees only its own lines.
  StderrCapture again;
  std::fprintf(stderr, "two\n");
  EXPECT_EQ(again.Stop(), std::vector<std::string>{"two"});
  EXPECT_TRUE(again.Stop().empty());
}

TEST(StderrCapture, QuietLogLinesStayOffTheConsole) {
  engine::LogCapture log;
  StderrCapture capture;
  engine::Log::WriteQuiet(engine::LogLevel::Info, "library chatter");
  engine::Log::Error("said aloud");  // the tests show only errors on the console
  const std::vector<std::string> console = capture.Stop();
  EXPECT_EQ(console, std::vector<std::string>{"[error] said aloud"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "library chatter"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "said aloud"));
}

TEST(DesktopSound, WithoutASoundDeviceTheGameSaysOnceThatItRunsSilent) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  std::vector<std::string> console;
  engine::LogCapture log;
  {
    test::DisplayEnvironment env(display.display());
    // A sound system that cannot be found: the sound library fails as it does without a device.
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    test::TestWorld tw;
    engine::DesktopOptions opt;
    opt.seconds = 0.3;
    opt.audio = true;
    StderrCapture capture;
    engine::DesktopResult r = engine::RunDesktop(tw.world, opt);
    console = capture.Stop();
    ASSERT_TRUE(r.ok) << r.error;
  }
  display.Stop();
  int silent = 0;
  for (const auto& e : log.entries())
    if (e.text.find("runs without sound") != std::string::npos) ++silent;
  EXPECT_EQ(silent, 1);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, "Sound system: "));
  // The console holds our one line and nothing of the sound library's.
  for (const std::string& line : console) EXPECT_EQ(line.rfind("[", 0), 0u) << line;
}

}  // namespace
