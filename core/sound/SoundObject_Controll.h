#pragma once
// Plays sound records handed in by the caller on a given audio source.
#include "core/sound/Data_Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundObject_Controll : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  float delayView = 0;  // delay of the last record played
  float volume = -1;    // above 0: overrides the record's gain

  // A record without a clip, or no save keeper, stops the source instead.
  void PlaySound(const Data_Sound& dataSound);
  void StopSound();
};
