#pragma once
// Plays clips. Volume, pitch, mute and loop may change while a clip plays; they reach the
// mixer at the end of the frame. Audio runs on real time: a time scale of 0 does not pause
// it (the game pauses sources itself). Every play is written to the AudioRecord, so tests
// and the headless driver see what sounded.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;    // 0..1
  float pitch = 1;     // playback speed; 2 is an octave up and half as long
  bool loop = false;
  bool playOnAwake = true;  // plays the clip each time the source becomes enabled
  bool mute = false;

  void Play();
  void PlayDelayed(float seconds);
  // Plays over whatever else this source plays, at volume * volumeScale; Stop ends it too.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  // True from Play until the clip ends (or Stop); a paused clip is not playing. Delayed
  // clips count as playing while they wait.
  bool isPlaying() const;
  // Seconds into the clip (source time, so pitch 2 runs it twice as fast).
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
  AudioSystem* System();
  VoiceParams Params() const;
  void Start(double delay);
  int voice_ = 0;   // the mixer's id of the main voice; 0 when none
  int group_;       // this source's voices, one-shots included
};

}  // namespace engine
