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
#include "tests/engine/backend/desktop/DesktopTestKit.h"

namespace {

std::filesystem::path GameBinary() {
  if (const char* p = std::getenv("TOLLIVEX_TEST_BIN")) return p;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "tollivex";
}

std::string ReadFile(const std::filesystem::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}

struct Outcome {
  int code;
  std::string out, err;
  std::vector<nlohmann::json> trace;
  std::string traceText;
  // The trace events of one kind, in order.
  std::vector<nlohmann::json> Events(const std::string& event) const {
    std::vector<nlohmann::json> found;
    for (const auto& e : trace)
      if (e["event"] == event) found.push_back(e);
    return found;
  }
};

// Runs the game with these options in the test's data folder, writing a trace; `env` goes
// before the command (variables for the run).
Outcome RunGame(const test::TempDir& dir, const std::string& options, const std::string& env = "") {
  auto outPath = dir.path() / "stdout.txt";
  auto errPath = dir.path() / "stderr.txt";
  auto tracePath = dir.path() / "trace.jsonl";
  std::filesystem::remove(tracePath);
  std::string cmd = env + " " + GameBinary().string() + " --data-dir " + (dir.path() / "data").string() + " --trace " +
                    tracePath.string() + " " + options + " >" + outPath.string() + " 2>" + errPath.string();
  int status = std::system(cmd.c_str());
  Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath), {}, ""};
  r.traceText = ReadFile(tracePath);
  std::istringstream lines(r.traceText);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return r;
}

// Runs the game headless with a script.
Outcome RunScript(const test::TempDir& dir, const std::string& script, const std::string& extra = "") {
  auto scriptPath = dir.path() / "script.txt";
  std::ofstream(scriptPath) << script;
  return RunGame(dir, "--headless --script " + scriptPath.string() + " " + extra);
}

}  // namespace

TEST(Driver, FailsClearlyOnAMissingObject) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "wait 0.5\ntap Canvas/NoSuchButton\nwait 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Canvas/NoSuchButton"), std::string::npos) << r.err;
}

TEST(Driver, RejectsAMalformedScriptBeforeRunning) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"jump 3\n", "unknown step 'jump'"},
      {"wait\n", "'wait' takes 1 argument"},
      {"# fine\nwait 1\ndrag 1 2 3\n", "line 3"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    Outcome r = RunScript(dir, c.script);
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(Driver, PlaysAScriptAndWritesItsTrace) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "wait 0.5\nexpect-scene Form_Loading\nleave 3\nback\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.traceText.find("\"event\":\"scene_loaded\",\"name\":\"Form_Loading\""), std::string::npos) << r.traceText;
  EXPECT_NE(r.traceText.find("\"verb\":\"leave\""), std::string::npos);
}

TEST(Driver, ExpectationsThatDoNotHoldFailTheRun) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "expect-scene Form_Home_reskin_2\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("expected scene 'Form_Home_reskin_2'"), std::string::npos) << r.err;
}

TEST(Driver, StartsInTheSceneNamed) {
  for (const char* scene : {"Form_Home_reskin_2", "Form_Loading2", "Scene_Tach_Keo"}) {
    test::TempDir dir;
    Outcome r = RunScript(dir, "expect-scene " + std::string(scene) + "\n", std::string("--scene ") + scene);
    ASSERT_EQ(r.code, 0) << scene << ": " << r.err;
    auto loaded = r.Events("scene_loaded");
    ASSERT_FALSE(loaded.empty()) << r.traceText;
    EXPECT_EQ(loaded.front()["name"], scene);
    EXPECT_EQ(loaded.front()["frame"], 0);
  }
}

TEST(Driver, RefusesAnUnknownSceneNamingTheKnownOnes) {
  test::TempDir dir;
  Outcome r = RunGame(dir, "--headless --seconds 1 --scene Form_Nowhere");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("unknown scene 'Form_Nowhere'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Form_Loading"), std::string::npos) << r.err;
  EXPECT_TRUE(r.trace.empty()) << r.traceText;
}

// The window reports its frame rate once a second, and the trace tells real time since the
// process started.
TEST(DriverWindow, ReportsFramesEverySecondInRealTime) {
  if (test::VirtualDisplay::Binary().empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests installs xvfb and xauth)";
  test::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(why)) << why;
  test::TempDir dir;
  Outcome r = RunGame(dir, "--seconds 3.5", "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy");
  display.Stop();
  ASSERT_EQ(r.code, 0) << r.err;
  auto frames = r.Events("frames");
  ASSERT_GE(frames.size(), 2u) << r.traceText;
  double lastT = 0;
  for (const auto& e : frames) {
    ASSERT_TRUE(e.contains("frames") && e.contains("median_ms") && e.contains("worst_ms")) << e.dump();
    EXPECT_GT(e["frames"].get<int>(), 0) << e.dump();
    EXPECT_GT(e["median_ms"].get<double>(), 0) << e.dump();
    EXPECT_GE(e["worst_ms"].get<double>(), e["median_ms"].get<double>()) << e.dump();
    // About a second apart, on the real clock.
    double t = e["t"].get<double>();
    if (lastT > 0) EXPECT_NEAR(t - lastT, 1.0, 0.5) << r.traceText;
    lastT = t;
  }
  // The first scene is loaded before the first frame is shown; the run lasted its seconds.
  auto loaded = r.Events("scene_loaded");
  auto first = r.Events("first_frame");
  ASSERT_FALSE(loaded.empty());
  ASSERT_EQ(first.size(), 1u) << r.traceText;
  EXPECT_GT(loaded.front()["t"].get<double>(), 0.0);
  EXPECT_GE(first.front()["t"].get<double>(), loaded.front()["t"].get<double>());
  EXPECT_LT(first.front()["t"].get<double>(), frames.front()["t"].get<double>());
  EXPECT_GE(r.trace.back()["t"].get<double>(), 2.5) << r.traceText;
}
