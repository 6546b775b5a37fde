// The marketing build switch: off by default, on by the command line or by build.json in the
// data folder, and handed to the root.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/root/BuildSwitches.h"
#include "core/scenes/RootObject.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace {

// Puts the process's command-line choice back.
struct CommandLineChoice {
  explicit CommandLineChoice(std::optional<bool> on) { BuildSwitches::SetMarketing(on); }
  ~CommandLineChoice() { BuildSwitches::SetMarketing(std::nullopt); }
};

}  // namespace

TEST(BuildSwitches, MarketingComesFromTheFileUnlessTheCommandLineSays) {
  const struct {
    const char* file;  // null: no build.json
    std::optional<bool> commandLine;
    bool marketing;
    bool reported;  // the file is reported as not understood
  } table[] = {
      {nullptr, std::nullopt, false, false},
      {R"({"marketing": true})", std::nullopt, true, false},
      {R"({"marketing": false})", std::nullopt, false, false},
      {R"({})", std::nullopt, false, false},
      {R"({"marketing": "yes"})", std::nullopt, false, true},
      {R"({"marketing": 1})", std::nullopt, false, true},
      {R"([true])", std::nullopt, false, true},
      {R"({"marketing": tr)", std::nullopt, false, true},
      {nullptr, true, true, false},
      {R"({"marketing": false})", true, true, false},
      {R"({"marketing": true})", false, false, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.file ? row.file : "(no file)");
    SCOPED_TRACE(row.commandLine ? (*row.commandLine ? "--marketing" : "command line off") : "");
    test::TestWorld t;
    if (row.file) std::ofstream(t.dir.path() / BuildSwitches::kFileName) << row.file;
    CommandLineChoice choice(row.commandLine);
    engine::LogCapture log;
    EXPECT_EQ(BuildSwitches::Marketing(), row.marketing);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, row.reported);
    EXPECT_EQ(ShellRootData().isBuildMarketing, row.marketing);
  }
}
