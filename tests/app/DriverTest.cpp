#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/TestWorld.h"

namespace {

std::filesystem::path GameBinary() {
  if (const char* p = std::getenv("TOLLIVEX_TEST_BIN")) return p;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "tollivex";
}

struct Outcome {
  int code;
  std::string err;
};

// Runs the game headless with a script in a fresh data folder.
Outcome RunScript(const test::TempDir& dir, const std::string& script, const std::string& extra = "") {
  auto scriptPath = dir.path() / "script.txt";
  std::ofstream(scriptPath) << script;
  auto errPath = dir.path() / "stderr.txt";
  std::string cmd = GameBinary().string() + " --headless --data-dir " + (dir.path() / "data").string() +
                    " --script " + scriptPath.string() + " --trace " + (dir.path() / "trace.jsonl").string() + " " +
                    extra + " 2>" + errPath.string();
  int status = std::system(cmd.c_str());
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

std::string ReadFile(const std::filesystem::path& p) {
  std::stringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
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
  std::string trace = ReadFile(dir.path() / "trace.jsonl");
  EXPECT_NE(trace.find("\"event\":\"scene_loaded\",\"name\":\"Form_Loading\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"verb\":\"leave\""), std::string::npos);
}

TEST(Driver, ExpectationsThatDoNotHoldFailTheRun) {
  test::TempDir dir;
  Outcome r = RunScript(dir, "expect-scene Form_Home_reskin_2\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("expected scene 'Form_Home_reskin_2'"), std::string::npos) << r.err;
}
