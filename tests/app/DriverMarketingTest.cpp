// The marketing build switch through the game's own command line and data folder, and the
// settings popup played by the driver: its volumes heard in the trace's sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

using test::GameBinary;

struct Session {
  int code;
  std::vector<nlohmann::json> trace;
  // The `object` event written by `inspect PATH`.
  nlohmann::json Inspected(const std::string& path) const {
    for (const auto& e : trace)
      if (e["event"] == "object" && e["path"] == path) return e;
    return nullptr;
  }
};

// A first open played to the home screen, the settings popup opened, then `then`.
Session PlayToSettings(const test::TempDir& dir, const std::string& then, const std::string& options = "") {
  // A first session picks the character and lands in day one; the next one starts at home.
  const auto first = dir.path() / "first.txt";
  std::ofstream(first) << "wait 9\n"
                          "tap Canvas/Form_Loading/SelectCharacter/Btn_Select\n"
                          "wait 3\n";
  const auto script = dir.path() / "script.txt";
  const auto trace = dir.path() / "trace.jsonl";
  std::ofstream(script) << "wait 9.5\n"
                           "expect-scene Form_Home_reskin_2\n"
                           "tap Canvas/Form_Home/Btn_Settings\n"
                           "wait 1\n"
                        << then;
  const std::string run = GameBinary().string() + " --headless --data-dir " + (dir.path() / "data").string() + " " +
                          options + " --script ";
  int status = std::system((run + first.string() + " 2>/dev/null").c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    status = std::system((run + script.string() + " --trace " + trace.string() + " 2>/dev/null").c_str());
  Session s{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) s.trace.push_back(nlohmann::json::parse(line));
  return s;
}

const std::string kCheat = "PopupCanvas/Popup_Settings/Cheat";

}  // namespace

TEST(DriverMarketing, OnlyAMarketingBuildShowsTheCheats) {
  const struct {
    const char* name;
    const char* option;
    const char* file;  // build.json, or null
    bool marketing;
  } table[] = {
      {"ordinary", "", nullptr, false},
      {"--marketing", "--marketing", nullptr, true},
      {"build.json", "", R"({"marketing": true})", true},
      {"build.json off", "", R"({"marketing": false})", false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    if (row.file) {
      std::filesystem::create_directories(dir.path() / "data");
      std::ofstream(dir.path() / "data" / "build.json") << row.file;
    }
    Session s = PlayToSettings(dir, "inspect " + kCheat + "\ninspect MTKCanvas/Btn_MKT\n", row.option);
    ASSERT_EQ(s.code, 0);
    ASSERT_TRUE(s.Inspected(kCheat).is_object());
    EXPECT_EQ(s.Inspected(kCheat)["active"], row.marketing);
    EXPECT_EQ(s.Inspected("MTKCanvas/Btn_MKT")["active"], row.marketing);
  }
}

TEST(DriverMarketing, AnOrdinaryBuildsCheatButtonsCannotBeTapped) {
  auto popupShown = [](const Session& s) {
    for (const auto& e : s.trace)
      if (e["event"] == "popup_shown" && e["id"] == "Popup_Settings") return true;
    return false;
  };
  for (const char* button : {"/Face/Btn_Money", "/Face/Btn_Season", "/Face/Btn_AllSkins", "/Face/Toggle_HideUI",
                             "/Face/Dropdown_Level"}) {
    SCOPED_TRACE(button);
    for (bool marketing : {false, true}) {
      SCOPED_TRACE(marketing);
      test::TempDir dir;
      Session s = PlayToSettings(dir, "tap " + kCheat + button + "\n", marketing ? "--marketing" : "");
      EXPECT_TRUE(popupShown(s));
      EXPECT_EQ(s.code, marketing ? 0 : 1);
    }
  }
  test::TempDir dir;
  EXPECT_EQ(PlayToSettings(dir, "tap MTKCanvas/Btn_MKT\n").code, 1);
}

TEST(DriverMarketing, TheSoundVolumeIsHeardInTheTrace) {
  test::TempDir dir;
  // The middle of the slider is half volume; the OK button's click is heard at it.
  Session s = PlayToSettings(dir,
                             "tap PopupCanvas/Popup_Settings/Panel/Face/Slider_Sound\n"
                             "tap PopupCanvas/Popup_Settings/Panel/Face/Btn_OK\n"
                             "wait 1\n");
  ASSERT_EQ(s.code, 0);
  std::vector<double> clicks;
  for (const auto& e : s.trace)
    if (e["event"] == "sound" && e["action"] == "start" && e["clip"] == "button_click")
      clicks.push_back(e["gain"].get<double>());
  ASSERT_GE(clicks.size(), 2u);
  EXPECT_DOUBLE_EQ(clicks.front(), 0.8);  // the default setting
  EXPECT_NEAR(clicks.back(), 0.5, 1e-6);
  // And kept in the saved record.
  std::ifstream prefs(dir.path() / "data" / "prefs.json");
  const nlohmann::json stored = nlohmann::json::parse(prefs, nullptr, false);
  ASSERT_TRUE(stored.contains("GameSave")) << stored.dump();
  const nlohmann::json record = nlohmann::json::parse(stored["GameSave"]["value"].get<std::string>());
  EXPECT_EQ(record["volumeSound"], 50);
  EXPECT_EQ(record["volumeMusic"], 80);
}
