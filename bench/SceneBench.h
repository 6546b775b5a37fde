#pragma once
// What the benchmarks of the game's scenes start from.
#include <filesystem>
#include <system_error>

#include "app/scenes/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace bench {

// A quiet process with the game's scenes registered and an empty data folder: what earlier
// runs left there (a later day, a piggy bank full of coins) would change what the scenes hold.
inline void StartFresh(const std::filesystem::path& folder = "/tmp/tollivex-bench") {
  engine::Log::SetStderr(false);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  engine::DataFolder::Set(folder);
  engine::PlayerPrefs::Reset();
  app::RegisterGameScenes(app::ServiceObjects::Without);
}

// The loading screen passed, so every later scene shows its form at once.
inline void PassLoading(engine::World& world) {
  world.LoadSceneNow("Form_Loading");
  world.RunSeconds(10);
}

}  // namespace bench
