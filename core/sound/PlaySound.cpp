/*
 * Drives the audio source on its own object: Awake finds it, the enable and start hooks play the
 * clip if their flags ask for it, and the fixed update keeps music at the current setting. Without
 * a source nothing plays.
 */
#include "core/sound/PlaySound.h"

#include "core/sound/SoundVolume.h"

void PlaySound::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void PlaySound::OnEnable() {
  if (playOnEnable) Play();
}

void PlaySound::Start() {
  if (playOnStart) Play();
}

void PlaySound::Play() {
  if (!audioSource) return;
  audioSource->loop = isLoop;
  // Without a save keeper (a scene opened on its own) the settings count as full volume.
  if (isBg) audioSource->volume = SoundVolume::Music().value_or(1.0f);
  // With neither flag set, the source keeps the volume it already has.
  if (isEfx) audioSource->volume = SoundVolume::Sound().value_or(1.0f);
  audioSource->clip = auClip;
  audioSource->Play();
}

void PlaySound::FixedUpdate() {
  if (!isBg || !audioSource) return;
  const float gain = SoundVolume::Music().value_or(1.0f);
  if (audioSource->volume != gain) audioSource->volume = gain;
}

void PlaySound::RePlay() {
  if (audioSource && auClip) audioSource->PlayOneShot(auClip);
}
