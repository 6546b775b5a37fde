// Saving the player's record as the game does: DataManager::SaveGame of the record a finished
// load leaves (every skin and mini-game of the catalogue, played through), through the
// preference store and the atomic write, with the flush to disk and without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/scenes/GameScenes.h"
#include "core/save/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

struct LoadedGame {
  engine::World world;
  LoadedGame() {
    engine::Log::SetStderr(false);
    // A folder on the disk the saved game lives on, so that the flush is a real one.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tollivex-bench-save";
    std::filesystem::remove_all(folder);
    engine::DataFolder::Set(folder);
    engine::PlayerPrefs::Reset();
    app::RegisterGameScenes(app::ServiceObjects::Without);
    world.LoadSceneNow("Form_Loading");
    world.RunSeconds(10);
  }
};

// A record as large as play makes it: every skin bought, every challenge played.
void PlayThrough(GameSave& g) {
  for (Skin_Save& s : g.listSkins_Hair) s.isUnlock = true, s.amountVideAds = 3;
  for (Skin_Save& s : g.listSkins_Body) s.isUnlock = true, s.amountVideAds = 3;
  for (int& d : g.listWinMinigame) d = 3;
  for (MiniGame_Save& m : g.list_Minigames) {
    m.isUnlock = true;
    m.level = 4;
    m.winMiniGameCount = 120;
    m.victoryAllCount = 24;
    for (int& r : m.listWinMinigame) r = 3;
  }
  g.gold = 123456;
}

void Save(benchmark::State& state, bool flush) {
  LoadedGame game;
  DataManager* data = DataManager::ins.get();
  if (!data || !data->isLoaded) {
    state.SkipWithError("the record did not load");
    return;
  }
  PlayThrough(data->gameSave);
  engine::SetAtomicWriteFlushForBenchmarks(flush);
  for (auto _ : state) {
    ++data->gameSave.gold;  // a change, so that every save writes
    data->SaveGame();
  }
  engine::SetAtomicWriteFlushForBenchmarks(true);
  state.counters["record_bytes"] =
      static_cast<double>(engine::PlayerPrefs::GetString(DataManager::kKeyGameSave).size());
}

void BM_SaveGameFlushedToDisk(benchmark::State& state) { Save(state, true); }
BENCHMARK(BM_SaveGameFlushedToDisk)->Unit(benchmark::kMicrosecond);

void BM_SaveGameWithoutFlush(benchmark::State& state) { Save(state, false); }
BENCHMARK(BM_SaveGameWithoutFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
