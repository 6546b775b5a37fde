/*
 * Reads the settings afresh on each call, so a change shows at the next one; 80 gives 0.8.
 */
#include "core/sound/SoundVolume.h"

#include "core/save/DataManager.h"

std::optional<float> SoundVolume::Music() {
  if (!DataManager::ins) return std::nullopt;
  return DataManager::ins->gameSave.volumeMusic * 0.01f;
}

std::optional<float> SoundVolume::Sound() {
  if (!DataManager::ins) return std::nullopt;
  return DataManager::ins->gameSave.volumeSound * 0.01f;
}
