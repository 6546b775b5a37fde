#include <gtest/gtest.h>

#include <chrono>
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
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  test::TempDir dir;
  const auto started = std::chrono::steady_clock::now();
  Outcome r = RunGame(dir, "--seconds 3.5", "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy");
  const double ran = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  display.Stop();
  ASSERT_EQ(r.code, 0) << r.err;
  auto frames = r.Events("frames");
  // A busy machine may draw the first frame late, so only the first report is sure.
  ASSERT_GE(frames.size(), 1u) << r.traceText;
  long long counted = 0;
  double lastT = 0;
  for (const auto& e : frames) {
    ASSERT_TRUE(e.contains("frames") && e.contains("median_ms") && e.contains("worst_ms")) << e.dump();
    EXPECT_GT(e["frames"].get<int>(), 0) << e.dump();
    EXPECT_GT(e["median_ms"].get<double>(), 0) << e.dump();
    EXPECT_GE(e["worst_ms"].get<double>(), e["median_ms"].get<double>()) << e.dump();
    // The game's own share of a frame is part of it.
    ASSERT_TRUE(e.contains("game_median_ms") && e.contains("game_worst_ms")) << e.dump();
    EXPECT_GE(e["game_median_ms"].get<double>(), 0) << e.dump();
    EXPECT_LE(e["game_median_ms"].get<double>(), e["median_ms"].get<double>()) << e.dump();
    EXPECT_GE(e["game_worst_ms"].get<double>(), e["game_median_ms"].get<double>()) << e.dump();
    // At least a second apart, on the real clock.
    double t = e["t"].get<double>();
    if (lastT > 0) EXPECT_GE(t - lastT, 0.99) << r.traceText;
    lastT = t;
    counted += e["frames"].get<long long>();
    // Each report counts the frames drawn since the one before.
    EXPECT_EQ(e["frame"].get<long long>(), counted) << r.traceText;
  }
  // The first scene is loaded before the first frame is shown; the run lasted its seconds.
  auto loaded = r.Events("scene_loaded");
  auto first = r.Events("first_frame");
  ASSERT_FALSE(loaded.empty());
  ASSERT_EQ(first.size(), 1u) << r.traceText;
  EXPECT_GT(loaded.front()["t"].get<double>(), 0.0);
  EXPECT_GE(first.front()["t"].get<double>(), loaded.front()["t"].get<double>());
  EXPECT_LE(first.front()["t"].get<double>(), frames.front()["t"].get<double>());
  // Nothing need be traced in the last part of a second, so the process itself is timed.
  EXPECT_GE(ran, 3.5);
  EXPECT_LE(r.trace.back()["t"].get<double>(), ran) << r.traceText;
}

namespace {

const char* kSelect = "Canvas/Form_Loading/SelectCharacter/Btn_Select";
// The loading form has slid in by then.
const char* kFormReady = "wait 9\n";

}  // namespace

// Every malformed value is refused when the script is read: nothing runs, nothing is saved.
TEST(Driver, RefusesMalformedValuesBeforeAnythingRuns) {
  struct Case {
    const char* step;
    const char* says;
  } cases[] = {
      {"wait abc", "'abc' is not a number of seconds"},
      {"wait -5", "'-5' is not a number of seconds"},
      {"wait 1e12", "'1e12' is not a number of seconds"},
      {"wait nan", "'nan' is not a number of seconds"},
      {"leave -1", "'-1' is not a number of seconds"},
      {"leave 1e12", "'1e12' is not a number of seconds"},
      {"clock 31/02/2026 10:00:00", "is not a date dd/MM/yyyy HH:mm:ss"},
      {"clock 01/01/2026 25:00:00", "is not a date dd/MM/yyyy HH:mm:ss"},
      {"clock tomorrow noon", "is not a date dd/MM/yyyy HH:mm:ss"},
      {"frames 99999999999999", "'99999999999999' is not a frame count"},
      {"frames 2.5", "'2.5' is not a frame count"},
      {"frames -1", "'-1' is not a frame count"},
      {"hold Btn 2 3", "'Btn 2' is not a point"},
      {"hold Btn -1", "'-1' is not a number of seconds"},
      {"tap 99999 -5", "'99999 -5' is not a point on the 1080 x 1920 screen"},
      {"tap 1080 10", "'1080 10' is not a point"},
      {"drag 10 10 10 2000 1", "'10 2000' is not a point"},
      {"drag 10 10 20 20 forever", "'forever' is not a number of seconds"},
      {"inspect", "'inspect' takes 1 argument"},
      {"kill now", "'kill' takes 0 argument"},
      {"advert maybe", "'advert' takes watched, closed, not-ready or fails, not 'maybe'"},
      {"advert", "'advert' takes 1 argument"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // The bad step comes after steps that would run and save.
    Outcome r = RunScript(dir, std::string("wait 1\nsave\n") + c.step + "\n");
    EXPECT_EQ(r.code, 2) << c.step << ": " << r.err;
    EXPECT_NE(r.err.find("line 3: "), std::string::npos) << c.step << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.step << ": " << r.err;
    EXPECT_TRUE(r.trace.empty()) << c.step << ": " << r.traceText;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "prefs.json")) << c.step;
  }
}

TEST(Driver, AcceptsValuesAtTheirBounds) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "wait 0\nframes 0\nleave 0\ntap 0 0\ntap 1079 1919\nhold 5 5 0\ndrag 0 0 1079.5 1919.5 0\n"
                             "clock 29/02/2028 23:59:59\nquit\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(Driver, InspectTracesWhatAnObjectShows) {
  test::TempDir dir;
  Outcome r = RunScript(dir, std::string(kFormReady) + "inspect " + kSelect + "\ninspect Btn_Select\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto objects = r.Events("object");
  ASSERT_EQ(objects.size(), 2u) << r.traceText;
  const auto& e = objects[0];
  EXPECT_EQ(e["path"], kSelect);
  EXPECT_EQ(e["active"], true);
  ASSERT_EQ(e["position"].size(), 3u);
  ASSERT_EQ(e["rotation"].size(), 3u);
  EXPECT_EQ(e["interactable"], true);
  EXPECT_EQ(e["fill"], 1.0);
  EXPECT_EQ(e["color"].size(), 4u);
  std::vector<std::string> components = e["components"];
  EXPECT_NE(std::find(components.begin(), components.end(), "Button"), components.end()) << e.dump();
  EXPECT_NE(std::find(components.begin(), components.end(), "RectTransform"), components.end()) << e.dump();
  // By name, the same object.
  EXPECT_EQ(objects[1]["position"], e["position"]);
  EXPECT_EQ(objects[1]["components"], e["components"]);
}

TEST(Driver, InspectSeesLabelsAndInactiveObjects) {
  test::TempDir dir;
  // Before the form is shown its objects exist but are not active.
  Outcome r = RunScript(dir, std::string("wait 0.5\ninspect ") + kSelect + "\n" + kFormReady);
  ASSERT_EQ(r.code, 0) << r.err;
  auto objects = r.Events("object");
  ASSERT_EQ(objects.size(), 1u) << r.traceText;
  EXPECT_EQ(objects[0]["active"], false) << objects[0].dump();

  // A label shows its text.
  test::TempDir dir2;
  Outcome labels = RunScript(dir2, std::string(kFormReady) + "inspect Canvas/Form_Loading/SelectCharacter/Ask/Face/Text\n");
  ASSERT_EQ(labels.code, 0) << labels.err;
  auto e = labels.Events("object");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]["text"], "Pick your player!") << e[0].dump();
  EXPECT_EQ(e[0]["active"], true) << e[0].dump();
  EXPECT_FALSE(e[0].contains("interactable")) << e[0].dump();
}

TEST(Driver, InspectOfAMissingObjectFailsTheRun) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "wait 0.5\ninspect Canvas/Nothing_Here\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Canvas/Nothing_Here"), std::string::npos) << r.err;
  auto objects = r.Events("object");
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["found"], false);
}

TEST(Driver, SoundsAreTracedAsTheyStartAndStop) {
  test::TempDir dir;
  Outcome r = RunScript(dir, std::string(kFormReady) + "tap " + kSelect + "\nwait 4\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto sounds = r.Events("sound");
  ASSERT_FALSE(sounds.empty()) << r.traceText;
  for (const auto& e : sounds) {
    for (const char* field : {"action", "clip", "source", "gain", "pitch", "loop"})
      EXPECT_TRUE(e.contains(field)) << field << " in " << e.dump();
  }
  // Every stop follows a start of the same clip from the same source.
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i]["action"] != "stop") continue;
    bool started = false;
    for (std::size_t j = 0; j < i; ++j)
      started |= sounds[j]["action"] == "start" && sounds[j]["clip"] == sounds[i]["clip"] &&
                 sounds[j]["source"] == sounds[i]["source"];
    EXPECT_TRUE(started) << sounds[i].dump();
  }
  // The menu music loops until the game starts; the click is a short one.
  auto find = [&](const std::string& action, bool loop) {
    for (const auto& e : sounds)
      if (e["action"] == action && e["loop"] == loop) return true;
    return false;
  };
  EXPECT_TRUE(find("start", true)) << r.traceText;
  EXPECT_TRUE(find("stop", true)) << r.traceText;
  EXPECT_TRUE(find("start", false)) << r.traceText;
  EXPECT_TRUE(find("stop", false)) << r.traceText;
}

TEST(Driver, PauseGameStandsTheHubsClock) {
  test::TempDir dir;
  // The transit moves on to the day's game after a while of game time.
  Outcome r = RunScript(dir, std::string(kFormReady) + "tap " + kSelect +
                                 "\nframes 5\nexpect-scene Form_Loading2\npause-game\nwait 6\nexpect-scene Form_Loading2\n"
                                 "resume-game\nwait 4\nexpect-scene RedLightGreenLight_reskin\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(Driver, KillEndsTheProcessAtOnce) {
  test::TempDir dir;
  Outcome r = RunScript(dir, std::string(kFormReady) + "save\nkill\nexpect-scene Never_Reached\n");
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.trace.empty());
  EXPECT_EQ(r.trace.back()["event"], "step") << r.traceText;
  EXPECT_EQ(r.trace.back()["verb"], "kill") << r.traceText;
  std::string prefs = ReadFile(dir.path() / "data" / "prefs.json");
  EXPECT_NE(prefs.find("GameSave"), std::string::npos) << prefs;
}

TEST(Driver, SaveWithoutALoadedRecordFailsTheRun) {
  test::TempDir dir;
  // A stand-in opened directly has no record keeper.
  Outcome r = RunScript(dir, "save\n", "--scene Form_Home_reskin_2");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no loaded record"), std::string::npos) << r.err;
}

// A finger presses what it touches: a button still sliding in, or one under the blocker of
// a scene change, cannot be pressed.
TEST(Driver, TapPressesOnlyWhatAFingerCould) {
  struct Case {
    std::string script;
    int code;
    const char* says;
  } cases[] = {
      {std::string("wait 8.05\ntap ") + kSelect + "\n", 1, "is off the screen"},
      {std::string(kFormReady) + "tap " + kSelect + "\ntap " + kSelect + "\n", 1, "is covered"},
      {std::string(kFormReady) + "hold " + kSelect + " 0.1\n", 0, ""},
      {std::string(kFormReady) + "tap " + kSelect + "\n", 0, ""},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // No app-open advert comes: the form slides in after the three seconds of waiting for one.
    std::filesystem::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "ads.json") << R"({"app_open":{"fill":0}})";
    Outcome r = RunScript(dir, c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.Events("button").size(), 1u) << c.script << r.traceText;
      continue;
    }
    int lines = static_cast<int>(std::count(c.script.begin(), c.script.end(), '\n'));
    EXPECT_NE(r.err.find("line " + std::to_string(lines) + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(kSelect), std::string::npos) << r.err;
    // The refused tap pressed nothing.
    EXPECT_LE(r.Events("button").size(), 1u) << r.traceText;
  }
}

TEST(DriverWindow, TracesSoundsInTheWindow) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  test::TempDir dir;
  // The dummy driver is a sound device that plays to nowhere: the mixer runs on its thread.
  Outcome r = RunGame(dir, "--seconds 1.5", "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy");
  display.Stop();
  ASSERT_EQ(r.code, 0) << r.err;
  auto sounds = r.Events("sound");
  ASSERT_FALSE(sounds.empty()) << r.traceText;
  EXPECT_EQ(sounds[0]["action"], "start");
  EXPECT_EQ(sounds[0]["loop"], true) << sounds[0].dump();
}

TEST(Driver, RefusesBadOptionsSayingWhy) {
  struct Case {
    const char* options;
    const char* says;
  } cases[] = {
      {"--headless --window 540x960x3", "--window needs a size like 540x960"},
      {"--headless --window 540x", "--window needs a size like 540x960"},
      {"--headless --window 540*960", "--window needs a size like 540x960"},
      {"--headless --window 50x50", "at least 100 pixels"},
      {"--window 999999x960", "is too large"},
      {"--headless --screenshot shot.png", "--screenshot needs the window"},
      {"--headless --seed 4294967296", "--seed takes a whole number from 0 to 4294967295"},
      {"--headless --seed -1", "--seed takes a whole number from 0 to 4294967295"},
      {"--headless --seed 12abc", "--seed takes a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // No display: a refused option never gets as far as opening a window.
    Outcome r = RunGame(dir, std::string(c.options) + " --seconds 0.1", "DISPLAY=");
    EXPECT_EQ(r.code, 2) << c.options << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.options << ": " << r.err;
  }
}

TEST(DriverWindow, AWindowLargerThanTheScreenIsTooLarge) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  test::TempDir dir;
  // The virtual display is 1080 x 1920.
  Outcome r = RunGame(dir, "--window 1200x1920 --seconds 0.5", "DISPLAY=" + display.display() + " SDL_AUDIODRIVER=dummy");
  display.Stop();
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("1200x1920 is too large for the screen (1080x1920)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("No display"), std::string::npos) << r.err;
}
