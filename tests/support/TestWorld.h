#pragma once
// A fresh headless world in a temporary data folder, for one test.
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestWorld {
  TempDir dir;
  engine::World world;
  TestWorld();
  ~TestWorld();
  void Frames(int n, float dt = 1.0f / 60.0f) { world.RunFrames(n, dt); }
  void Seconds(double s, float dt = 1.0f / 60.0f) { world.RunSeconds(s, dt); }
};

// The game program the whole-game tests run: TOLLIVEX_TEST_BIN, else the build's app/tollivex.
std::filesystem::path GameBinary();

}  // namespace test
