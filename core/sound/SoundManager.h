#pragma once
// The menu music and the shared button click; sits on the root's object. The component
// stays off until the root has loaded the record, so the music's first gain is the
// player's setting.
#include "core/sound/Data_Sound.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundManager : public engine::Behaviour {
 public:
  Data_Sound dataMusic;
  engine::Ref<SoundObject> sound_Click;  // every shell button plays sound_Click->PlaySound(0, -1) first

  void Awake() override;
  void OnEnable() override;

  // Applies the current music volume to the playing music.
  void ReloadMusic();
  // Switch the music's source on (home) and off (mini-games).
  void Enable();
  void Disable();

 private:
  engine::Ref<engine::AudioSource> audioSource;
};
