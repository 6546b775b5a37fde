#pragma once
// Plays one of a list of sound records on the object's audio source, at the record's gain
// times the effect volume setting.
#include <vector>

#include "core/sound/Data_Sound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundObject : public engine::Behaviour {
 public:
  int id = 0;  // the record prepared when enabled
  bool playOnAwake = false;
  std::vector<Data_Sound> listDataSound;

  void Awake() override;
  void OnEnable() override;

  // Plays record id; a negative pitch means the record's own. An id outside the list, a
  // record without a clip or no save keeper plays nothing. Replaces what was playing.
  void PlaySound(int id, float pitch);
  void Pause();
  void UnPause();
  // Switch the audio source on and off.
  void Enable();
  void Disable();

 private:
  const Data_Sound* Playable(int index) const;
  engine::Ref<engine::AudioSource> audioSource;
};
