#pragma once
// The current world's audio: its mixer, its sources and the record of what played.
// Without a device (headless) the mixer is advanced by each frame's real time, so clips
// still end and isPlaying reads as it would with sound.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class GameObject;

struct AudioPlay {
  std::string clip;
  float volume = 1;      // the source's volume times any one-shot scale
  float pitch = 1;
  bool loop = false;
  float delay = 0;       // seconds, for PlayDelayed
  bool oneShot = false;
  double time = 0;       // Time::unscaledTime when it was asked for
  long long frame = 0;
  std::string sourceName;
  Ref<GameObject> source;
};

class AudioRecord {
 public:
  // The plays of the current world, in order.
  static const std::vector<AudioPlay>& plays();
  static void Clear();
  // Plays of a clip by name.
  static int Count(const std::string& clip);
};

class AudioSystem : public System {
 public:
  AudioSystem();
  ~AudioSystem() override;

  AudioMixer& mixer() { return *mixer_; }
  std::shared_ptr<AudioMixer> sharedMixer() { return mixer_; }
  // A device pulls samples from the mixer: frames stop advancing it.
  void SetDeviceAttached(bool attached) {
    deviceAttached_ = attached;
    mixer_->SetPrepareOnStart(attached);
  }
  bool deviceAttached() const { return deviceAttached_; }

  std::vector<AudioPlay> record;
  bool paused = false;  // AudioListener::pause

  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  // Records a play of the mixer's `voice`; with a trace listening, its start and (once the
  // voice has ended) its stop are traced as `sound` events.
  void Note(const AudioSource* s, const std::string& clip, float volume, float pitch, bool loop, float delay,
            bool oneShot, int voice);

  void OnEndOfFrame() override;

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::vector<AudioSource*> sources_;
  bool deviceAttached_ = false;
  double advanceCarry_ = 0;
  struct Sounding {
    int voice;
    nlohmann::ordered_json fields;
  };
  std::vector<Sounding> sounding_;  // traced voices not yet ended
};

}  // namespace engine
