/*
 * Puts a record's clip, gain, pitch and loop flag on the source before starting it, so they apply
 * from the first sample.
 */
#include "core/sound/SoundObject_Controll.h"

#include "core/sound/SoundVolume.h"

void SoundObject_Controll::PlaySound(const Data_Sound& dataSound) {
  if (!audioSource) return;
  auto setting = SoundVolume::Sound();
  if (!dataSound.clip || !setting) {
    audioSource->Stop();
    return;
  }
  audioSource->clip = dataSound.clip;
  // With an override of 0.5 and the setting at 80 the volume is 0.4, whatever the record's gain.
  audioSource->volume = (volume > 0 ? volume : dataSound.volume) * *setting;
  delayView = dataSound.delay;
  audioSource->pitch = dataSound.pitch;
  audioSource->loop = dataSound.isLoop;
  audioSource->PlayDelayed(delayView);
}

void SoundObject_Controll::StopSound() {
  if (audioSource) audioSource->Stop();
}
