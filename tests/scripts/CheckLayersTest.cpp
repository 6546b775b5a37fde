/*
 * Runs the check-layers script as a child process and judges it by its exit code and its printed
 * text. Each table case goes through Check, which writes a small source tree into a temporary
 * folder, starts the script on it and collects what it says. The last test points the script at
 * the project's own sources and looks at the exit code alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string output;
};

// Runs the layer check over a tree of source files (path, text) in a folder of its own.
Outcome Check(const std::vector<std::pair<std::string, std::string>>& files) {
  test::TempDir dir;
  for (const auto& [path, text] : files) {
    // An ofstream does not create folders and would fail silently, so "engine/core/A.h" first
    // needs engine/core to exist.
    fs::create_directories((dir.path() / path).parent_path());
    std::ofstream(dir.path() / path) << text;
  }
  // popen reads standard output alone; 2>&1 brings the error stream along, so a case can match a
  // message from either.
  const std::string cmd = std::string(TOLLIVEX_SOURCE_DIR) + "/scripts/check-layers " + dir.path().string() + " 2>&1";
  // The code -1 stands for a pipe that did not open and, below, for a script that did not exit
  // normally. No case expects it, so both end as a failed comparison.
  Outcome o{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return o;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) o.output += buf;
  // pclose waits for the script and returns a wait status, not the exit code, which has to be
  // unpacked from it.
  const int status = pclose(pipe);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

struct LayerCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  int code;
  const char* says;  // part of the output
};

// The instances run under the name Trees/CheckLayers, so a test filter of CheckLayers.* picks just
// the plain test at the end.
class CheckLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(CheckLayers, ReportsIncludesThatRunUp) {
  const LayerCase& c = GetParam();
  Outcome o = Check(c.files);
  EXPECT_EQ(o.code, c.code) << o.output;
  // The code alone would not tell one complaint from another, since every failing case expects 1;
  // the text pins down the rule that was broken.
  EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
}

const std::string kHeader = "#pragma once\n";

// The last argument names the instances, and GoogleTest accepts letters, digits and underscores
// there, so a case's name takes no spaces and must be unique. Line numbers in the expected text
// count blank lines: in core/hub/D.cpp the upward include follows one include and an empty line,
// hence ":3:".
INSTANTIATE_TEST_SUITE_P(
    Trees, CheckLayers,
    ::testing::Values(
        LayerCase{"DownwardIncludesPass",
                  {{"engine/core/A.h", kHeader},
                   {"core/B.h", kHeader + "#include \"engine/core/A.h\"\n#include <vector>\n"},
                   {"meta/C.cpp", "#include \"core/B.h\"\n#include \"C.h\"\n"},
                   {"app/main.cpp", "#include \"meta/C.h\"\n#include \"engine/core/A.h\"\n"},
                   {"tests/core/BTest.cpp", "#include \"app/X.h\"\n#include \"core/B.h\"\n"}},
                  0,
                  "every include runs down"},
        LayerCase{"UpwardIncludeFailsNamingTheLine",
                  {{"core/B.h", kHeader}, {"core/hub/D.cpp", "#include \"core/B.h\"\n\n#include \"meta/C.h\"\n"},
                   {"meta/C.h", kHeader}},
                  1,
                  "core/hub/D.cpp:3: core/ includes meta/C.h"},
        LayerCase{"EngineMayNotReachTheGame",
                  {{"engine/ui/E.cpp", "#include <core/B.h>\n"}, {"core/B.h", kHeader}},
                  1,
                  "engine/ui/E.cpp:1: engine/ includes core/B.h"},
        LayerCase{"NoLayerIncludesTheTests",
                  {{"core/B.cpp", "#include \"tests/support/Kit.h\"\n"}, {"tests/support/Kit.h", kHeader}},
                  1,
                  "core/ includes tests/support/Kit.h"},
        LayerCase{"CycleBetweenFoldersFails",
                  {{"meta/C.cpp", "#include \"core/B.h\"\n"}, {"core/B.cpp", "#include \"meta/C.h\"\n"}},
                  1,
                  "cycle between top-level folders: core -> meta -> core"},
        LayerCase{"CodeOutsideTheLayersFails",
                  {{"tools/P.cpp", "#include \"meta/C.h\"\n"}, {"meta/C.h", kHeader},
                   {"docs/sample.cpp", "#include \"app/X.h\"\n"}},
                  1,
                  "tools/ holds code but is in no layer"},
        LayerCase{"TestsAndBenchmarksInAcycle",
                  {{"tests/T.cpp", "#include \"bench/Kit.h\"\n"}, {"bench/B.cpp", "#include \"tests/Kit.h\"\n"}},
                  1,
                  "cycle between top-level folders: bench -> tests -> bench"}),
    [](const ::testing::TestParamInfo<LayerCase>& i) { return std::string(i.param.name); });

// The output is thrown away, so a failure here shows just a non-zero status; running the script by
// hand names the includes. The macro has to be a string literal, because it is joined to its
// neighbours at compile time.
TEST(CheckLayers, TheGameItselfPasses) {
  const std::string cmd = std::string(TOLLIVEX_SOURCE_DIR) + "/scripts/check-layers " TOLLIVEX_SOURCE_DIR " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
