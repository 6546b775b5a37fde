// What the game says at start about its data folder: in use by another copy, or not writable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/FolderLock.h"
#include "support/TestWorld.h"

namespace {

using test::GameBinary;

struct Outcome {
  int code;
  std::string out;  // stdout and stderr
};

Outcome RunHeadless(const test::TempDir& dir, const std::filesystem::path& data) {
  const auto outPath = dir.path() / "out.txt";
  const std::string cmd = GameBinary().string() + " --headless --seconds 1 --data-dir " + data.string() + " >" +
                          outPath.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream out;
  out << std::ifstream(outPath).rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DataFolderAtStart, ASecondCopyOnTheSameFolderRefusesToStart) {
  test::TempDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::create_directories(data);
  // The saves of the running copy must come through untouched.
  std::ofstream(data / "prefs.json") << "{}";
  std::ofstream(data / "tollivex.log") << "the other copy's log\n";
  {
    engine::FolderLock running;
    ASSERT_EQ(running.Acquire(data), engine::FolderLock::Result::Locked);
    Outcome r = RunHeadless(dir, data);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("in use by another copy of the game"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(data.string()), std::string::npos) << r.out;
    std::stringstream prefs, log;
    prefs << std::ifstream(data / "prefs.json").rdbuf();
    log << std::ifstream(data / "tollivex.log").rdbuf();
    EXPECT_EQ(prefs.str(), "{}");
    EXPECT_EQ(log.str(), "the other copy's log\n");
    EXPECT_FALSE(std::filesystem::exists(data / "tollivex.log.1"));
  }
  // Once the first copy has gone, the folder is free.
  Outcome r = RunHeadless(dir, data);
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(DataFolderAtStart, AFolderThatCannotBeWrittenIsReportedOnceAndTheGameRuns) {
  test::TempDir dir;
  // A file where the folder should be: no write can succeed there, whoever runs the test.
  const auto blocker = dir.path() / "blocker";
  std::ofstream(blocker) << "x";
  Outcome r = RunHeadless(dir, blocker / "data");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, "cannot be written"), 1u) << r.out;
  EXPECT_NE(r.out.find("will be saved"), std::string::npos) << r.out;
}

}  // namespace
