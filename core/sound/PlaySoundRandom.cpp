/*
 * Start launches a coroutine that waits, then draws and plays clips without end. The draws are
 * independent, so one clip can come twice running, and a new clip replaces the one on the source.
 */
#include "core/sound/PlaySoundRandom.h"

#include "core/sound/SoundVolume.h"
#include "engine/core/Random.h"

void PlaySoundRandom::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void PlaySoundRandom::Start() {
  idSound = 0;
  StartRoutine(Repeat());
}

engine::Routine PlaySoundRandom::Repeat() {
  co_await engine::Wait(firstTime);
  while (true) {
    RePlay();
    co_await engine::Wait(disTime);
  }
}

void PlaySoundRandom::RePlay() {
  if (!audioSource || auClips.empty()) return;
  audioSource->loop = false;
  audioSource->volume = SoundVolume::Sound().value_or(1.0f);
  // The upper bound is excluded: three clips give index 0, 1 or 2. The empty check above keeps the
  // range valid.
  audioSource->clip = auClips[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(auClips.size())))];
  audioSource->Play();
}
