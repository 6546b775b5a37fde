#pragma once
// Mixes playing voices into float stereo frames at 44100 Hz. Thread safe: the game thread
// starts, stops and changes voices while an audio device thread calls Mix.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceParams {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
};

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;

  // Starts a voice after `delaySeconds`; returns its id (never 0).
  int Start(std::shared_ptr<AudioClip> clip, const VoiceParams& params, double delaySeconds = 0, int group = 0);
  void Stop(int voice);
  void StopGroup(int group);   // every voice started with this group (a source's one-shots)
  void SetParams(int voice, const VoiceParams& params);
  void SetPaused(int voice, bool paused);
  void SetPosition(int voice, double seconds);
  // Playing or waiting out its delay (paused counts as not playing).
  bool IsPlaying(int voice) const;
  bool IsAlive(int voice) const;     // started and not yet ended (paused included)
  double Position(int voice) const;  // seconds into the clip
  int activeVoices() const;

  float masterVolume() const;
  void SetMasterVolume(float v);
  void SetPausedAll(bool paused);

  // Adds nothing; writes `frames` stereo frames (2 * frames floats) and advances voices.
  void Mix(float* out, int frames);
  // Moves time on by `frames` without producing sound (headless).
  void Advance(int frames);
  // With a device pulling sound: made-up clips are made on a worker as their voices start
  // (and those already started), and mixing waits for nothing.
  void SetPrepareOnStart(bool on);

 private:
  struct Voice {
    int id;
    int group;
    std::shared_ptr<AudioClip> clip;
    VoiceParams params;
    double position = 0;        // in clip samples
    long long delayFrames = 0;  // output frames still to wait
    bool paused = false;
  };
  Voice* Find(int id);
  const Voice* Find(int id) const;
  void Run(float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int nextId_ = 1;
  float master_ = 1;
  bool pausedAll_ = false;
  std::atomic<bool> prepareOnStart_{false};
};

}  // namespace engine
