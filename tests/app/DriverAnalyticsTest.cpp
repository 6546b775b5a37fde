/*
 * Runs the game binary headless in a temporary folder and checks what it leaves behind: the
 * analytics file, the trace and the exit code. Settings files are written before a run, and the
 * helpers then search the parsed trace. Runs that share a TempDir share its data folder, so a test
 * can compare two starts in a row.
 */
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

namespace {

using test::GameBinary;

// A file that cannot be opened gives an empty list, while a malformed line makes parse throw and
// so fails the test.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

struct Session {
  int code;
  std::vector<nlohmann::json> trace;
};

// A headless session of `seconds` in the test's data folder, kept between runs.
Session Play(const test::TempDir& dir, double seconds, const std::string& extra = "") {
  const auto trace = dir.path() / "trace.jsonl";
  std::string cmd = GameBinary().string() + " --headless --data-dir " + (dir.path() / "data").string() +
                    " --seconds " + std::to_string(seconds) + " --trace " + trace.string() + " " + extra +
                    " 2>/dev/null";
  int status = std::system(cmd.c_str());
  // WEXITSTATUS means something only after a normal exit, so any other end gives -1, which no test
  // here accepts.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, JsonLines(trace)};
}

// Time of the first form_shown event, or -1 when there is none, which is far enough from the
// expected 5 and 8 to fail those checks.
double FormShownAt(const Session& r) {
  for (const auto& e : r.trace)
    if (e["event"] == "form_shown") return e["t"].get<double>();
  return -1;
}

bool Logged(const Session& r, const std::string& text) {
  for (const auto& e : r.trace)
    if (e["event"] == "log" && e["text"] == text) return true;
  return false;
}

void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

}  // namespace

TEST(DriverAnalytics, AFirstLaunchWritesItsUserPropertiesAndCheckPoints) {
  test::TempDir dir;
  // One second past the check point expected at 30, so that its event falls inside the run.
  Session r = Play(dir, 31);
  ASSERT_EQ(r.code, 0);

  auto lines = JsonLines(dir.path() / "data" / "analytics.jsonl");
  // Six user properties and two events; a different count stops the test here, before the fixed
  // indexes below are read.
  ASSERT_EQ(lines.size(), 8u);
  const char* names[] = {"retent_type", "days_played", "paying_type", "level_current", "winMiniGameCount", "winAll"};
  const char* values[] = {"0", "0", "0", "1", "0", "0"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(lines[i]["user_property"], names[i]);
    EXPECT_EQ(lines[i]["value"], values[i]);
  }
  // The advert SDK starts and asks for its first interstitial.
  EXPECT_EQ(lines[6]["event"], "ads_inter_load");
  EXPECT_EQ(lines[7]["event"], "check_point_01");
  // dump lists the keys in alphabetical order, so the comparison does not depend on their order in
  // the file.
  EXPECT_EQ(lines[7]["params"].dump(),
            R"({"name_game_cur":"RedLightGreenLight_reskin","name_game_max":"RedLightGreenLight_reskin"})");

  // The trace has the same, in the same order.
  std::vector<nlohmann::json> sent;
  for (const auto& e : r.trace)
    if (e["event"] == "analytics" || e["event"] == "user_property") sent.push_back(e);
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[0]["event"], "user_property");
  EXPECT_EQ(sent[0]["name"], "retent_type");
  EXPECT_EQ(sent[0]["value"], "0");
  EXPECT_EQ(sent[7]["event"], "analytics");
  EXPECT_EQ(sent[7]["name"], "check_point_01");
  EXPECT_EQ(sent[7]["params"], lines[7]["params"]);
  EXPECT_NEAR(sent[7]["t"].get<double>(), 30, 0.1);
  // No remote_config.json: the fetch fails and the defaults hold.
  EXPECT_TRUE(Logged(r, "fetchTask Firebase Fail"));
}

TEST(DriverAnalytics, TheRemoteConfigurationChangesTheNextStart) {
  test::TempDir dir;
  // Defaults: a new player waits up to three seconds for an app-open advert; here none comes.
  Write(dir.path() / "data" / "ads.json", R"({"app_open":{"fill":0}})");
  Session before = Play(dir, 10);
  ASSERT_EQ(before.code, 0);
  EXPECT_NEAR(FormShownAt(before), 8, 0.1);

  // ads.json stays in place from the first run, so the earlier form comes from this file alone:
  // the three seconds of waiting go, and 8 becomes 5.
  Write(dir.path() / "data" / "remote_config.json", R"({"values":{"AOA_FirstOpen":false,"AOA_SwitchApps_Seconds":40}})");
  Session after = Play(dir, 10);
  ASSERT_EQ(after.code, 0);
  EXPECT_NEAR(FormShownAt(after), 5, 0.1);
  EXPECT_TRUE(Logged(after, "??? AOA_FirstOpen = False"));
  EXPECT_TRUE(Logged(after, "??? AOA_SwitchApps_Seconds = 40"));
  EXPECT_FALSE(Logged(after, "AOA_RemoteConfig ok"));
}

TEST(DriverAnalytics, ARunCanTakeItsRemoteConfigurationFromAFile) {
  test::TempDir dir;
  // The file lies outside the data folder, so only the option can bring it in.
  Write(dir.path() / "config.json", R"({"seconds":0.2,"values":{"AOA_FirstOpen":false}})");
  Session r = Play(dir, 6, "--remote-config " + (dir.path() / "config.json").string());
  ASSERT_EQ(r.code, 0);
  EXPECT_NEAR(FormShownAt(r), 5, 0.1);
  EXPECT_TRUE(Logged(r, "??? AOA_FirstOpen = False"));

  Session missing = Play(dir, 1, "--remote-config " + (dir.path() / "nowhere.json").string());
  EXPECT_EQ(missing.code, 2);
}
