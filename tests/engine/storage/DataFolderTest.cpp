/*
 * Checks where the data folder lands and when it is made. Each test works inside its own temporary
 * folder, points the environment or the DataFolder override into it, and compares the resolved
 * path with the directory on disk. The environment and the override are both shared by the whole
 * process, so EnvVar and TearDown undo what a test changed before the next one runs.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TempFolder.h"
#include "engine/core/Log.h"

using namespace engine;
using storage_test::TempFolder;

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string, because the pointer from getenv may no longer be
    // valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  // Runs before temp is destroyed, so the override no longer names the folder when it goes.
  void TearDown() override { DataFolder::Set({}); }
  TempFolder temp;
};

TEST_F(DataFolderTest, DefaultFollowsTheEnvironment) {
  const std::string home = (temp.path() / "home").string();
  const std::string xdg = (temp.path() / "xdg").string();
  struct Case {
    const char* xdgValue;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {xdg.c_str(), temp.path() / "xdg" / "tollivex"},
      {nullptr, temp.path() / "home" / ".local/share/tollivex"},
      {"", temp.path() / "home" / ".local/share/tollivex"},
      // A relative value is ignored.
      {"relative/data", temp.path() / "home" / ".local/share/tollivex"},
  };
  EnvVar homeVar("HOME", home.c_str());
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case starts from the original environment. A null
    // value unsets the variable, while an empty one sets it to nothing; both must fall back to
    // HOME.
    EnvVar xdgVar("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(DataFolder::Default(), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
    EXPECT_EQ(DataFolder::Path(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "made on demand";
  }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
  const std::string xdg = (temp.path() / "xdg").string();
  EnvVar xdgVar("XDG_DATA_HOME", xdg.c_str());
  // Two levels that do not exist yet, so Path() has to create the parent as well.
  const auto chosen = temp.path() / "chosen" / "deeper";
  DataFolder::Set(chosen);
  EXPECT_EQ(DataFolder::Path(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  EXPECT_EQ(DataFolder::File("prefs.json"), chosen / "prefs.json");

  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Path(), temp.path() / "xdg" / "tollivex");
}

TEST_F(DataFolderTest, FolderRemovedWhileRunningComesBack) {
  DataFolder::Set(temp.path() / "data");
  ASSERT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
  std::filesystem::remove_all(temp.path() / "data");
  EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsLogged) {
  // A plain file where the folder should be.
  storage_test::WriteText(temp.path() / "blocker", "x");
  DataFolder::Set(temp.path() / "blocker" / "data");
  LogCapture log;
  DataFolder::Path();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cannot create the data folder"));
  // Said once, not at every file the game writes.
  DataFolder::Path();
  DataFolder::File("prefs.json");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Another folder that fails is said again.
  DataFolder::Set(temp.path() / "blocker" / "other");
  DataFolder::Path();
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
