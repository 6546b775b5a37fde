/*
 * Starts the music record when enabled and can later recompute its volume. The volume is worked
 * out from the record's own gain each time, so repeated reloads do not add up.
 */
#include "core/sound/SoundManager.h"

#include "core/sound/SoundVolume.h"

void SoundManager::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void SoundManager::OnEnable() {
  // Covers an Awake that found no source, for example one added later.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  auto gain = SoundVolume::Music();
  if (!audioSource || !dataMusic.clip || !gain) return;
  audioSource->clip = dataMusic.clip;
  audioSource->volume = dataMusic.volume * *gain;
  audioSource->Play();
}

void SoundManager::ReloadMusic() {
  auto gain = SoundVolume::Music();
  if (!audioSource || !dataMusic.clip || !gain) return;
  // A record gain of 0.8 with the setting at 50 gives 0.4.
  audioSource->volume = dataMusic.volume * *gain;
}

void SoundManager::Enable() {
  if (audioSource) audioSource->SetEnabled(true);
}

void SoundManager::Disable() {
  if (audioSource) audioSource->SetEnabled(false);
}
