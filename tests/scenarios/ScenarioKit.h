#pragma once
// Whole-game runs through the headless driver: a session of the game program on a script, its
// trace read back, and the stored record read and edited between sessions.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace scenario {

struct Session {
  int code;
  std::string err;
  std::vector<nlohmann::json> trace;
};

// One run of the game on `script`, in the data folder of `dir`, with extra command-line options.
inline Session Play(const test::TempDir& dir, const std::string& name, const std::string& script,
                    const std::string& options = "") {
  auto scriptPath = dir.path() / (name + ".txt");
  std::ofstream(scriptPath) << script;
  auto errPath = dir.path() / (name + ".err");
  auto tracePath = dir.path() / (name + ".jsonl");
  std::string cmd = test::GameBinary().string() + " --headless --data-dir " + (dir.path() / "data").string() +
                    " --script " + scriptPath.string() + " --trace " + tracePath.string() + " " + options + " 2>" +
                    errPath.string();
  int status = std::system(cmd.c_str());
  Session r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", {}};
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  r.err = err.str();
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);)
    if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
  return r;
}

inline nlohmann::json Prefs(const test::TempDir& dir) {
  std::ifstream in(dir.path() / "data" / "prefs.json");
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

inline nlohmann::json SavedRecord(const test::TempDir& dir) {
  nlohmann::json prefs = Prefs(dir);
  if (prefs.is_null()) return nullptr;
  return nlohmann::json::parse(prefs["GameSave"]["value"].get<std::string>());
}

// Changes the stored record between two sessions, as an older play would have left it.
inline void EditRecord(const test::TempDir& dir, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json prefs = Prefs(dir);
  nlohmann::json record = nlohmann::json::parse(prefs["GameSave"]["value"].get<std::string>());
  edit(record);
  prefs["GameSave"]["value"] = record.dump();
  std::ofstream(dir.path() / "data" / "prefs.json") << prefs.dump();
}

// The first open of a new player who picks the first character and goes into day one.
inline Session NewPlayer(const test::TempDir& dir) {
  return Play(dir, "new",
              "wait 9\n"
              "tap Canvas/Form_Loading/SelectCharacter/Btn_Char1\n"
              "tap Canvas/Form_Loading/SelectCharacter/Btn_Select\n"
              "wait 3\n"
              "expect-scene RedLightGreenLight_reskin\n"
              "quit\n");
}

// The last text an inspected object showed.
inline std::string LastText(const Session& r, const std::string& path) {
  std::string text;
  for (const auto& e : r.trace)
    if (e["event"] == "object" && e["path"] == path && e.contains("text")) text = e["text"];
  return text;
}

inline int Popups(const Session& r, const std::string& id) {
  int n = 0;
  for (const auto& e : r.trace)
    if (e["event"] == "popup_shown" && e["id"] == id) ++n;
  return n;
}

}  // namespace scenario
