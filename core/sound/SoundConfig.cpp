/*
 * Walks the current world's objects on each enable and multiplies volumes in place. Without a save
 * keeper or a world it changes nothing.
 */
#include "core/sound/SoundConfig.h"

#include "core/sound/SoundVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

void SoundConfig::OnEnable() {
  auto gain = SoundVolume::Sound();
  engine::World* world = engine::World::current();
  if (!gain || !world) return;
  world->ForEachObject([&](engine::GameObject* go) {
    if (!go->activeInHierarchy()) return;
    // The factor applies to the volume held now: with the setting at 50, 0.8 becomes 0.4.
    for (engine::AudioSource* source : go->GetComponents<engine::AudioSource>())
      if (source->enabled()) source->volume *= *gain;
  });
}
