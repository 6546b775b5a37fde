/*
 * Gives each test its own data folder, empty preferences and a fixed clock, and finds the game's
 * program for tests that run it.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
  static std::atomic<int> n{0};
  // The process id keeps parallel runs apart, the counter the folders within one run.
  path_ = std::filesystem::temp_directory_path() /
          ("tollivex-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal cannot throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld() {
  engine::DataFolder::Set(dir.path());
  engine::PlayerPrefs::Reset();
  world.clock.Set(*engine::DateTime::Make(2026, 12, 27, 10, 0, 0));
}

TestWorld::~TestWorld() { engine::PlayerPrefs::Reset(); }

std::filesystem::path GameBinary() {
  if (const char* p = std::getenv("TOLLIVEX_TEST_BIN")) return p;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "tollivex";
}

}  // namespace test
