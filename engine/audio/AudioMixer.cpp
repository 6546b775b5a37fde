/*
 * Keeps the playing voices in one list and turns them into sound or, without a device, only into
 * elapsed time. Mix and Advance share Run, which steps each voice through its clip and drops those
 * that have ended. An id whose voice is gone finds nothing, so changes to it do nothing. Find and
 * Run take no lock themselves and rely on the caller holding mutex_.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// The pointer points into voices_, so it holds only until a voice is added or erased.
AudioMixer::Voice* AudioMixer::Find(int id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::SetPrepareOnStart(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  prepareOnStart_ = on;
  if (on)
    for (const Voice& v : voices_)
      if (v.clip) v.clip->Prepare();
}

int AudioMixer::Start(std::shared_ptr<AudioClip> clip, const VoiceParams& params, double delaySeconds, int group) {
  // Done before the lock is taken, so that setting up the worker does not hold up a Mix on the
  // audio thread.
  if (clip && prepareOnStart_) clip->Prepare();
  std::lock_guard<std::mutex> lock(mutex_);
  Voice v;
  v.id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  v.group = group;
  v.clip = std::move(clip);
  v.params = params;
  // Rounds to the nearest output frame: 0.1 s waits 4410 frames, and a negative delay counts as
  // none.
  v.delayFrames = static_cast<long long>(std::max(0.0, delaySeconds) * kSampleRate + 0.5);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::Stop(int voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void AudioMixer::StopGroup(int group) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [group](const Voice& v) { return v.group == group; }),
                voices_.end());
}

void AudioMixer::SetParams(int voice, const VoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(voice)) v->params = params;
}

void AudioMixer::SetPaused(int voice, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::SetPosition(int voice, double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(voice); v && v->clip) {
    double max = static_cast<double>(v->clip->samples());
    // Clamps to the last sample, so a seek past the end does not end the voice by itself: 2 s into
    // a one-second 44100 Hz clip gives 44099.
    v->position = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, max - 1));
  }
}

bool AudioMixer::IsPlaying(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(voice);
  // Looks only at the voice's own pause; SetPausedAll does not change the answer.
  return v && !v->paused;
}

bool AudioMixer::IsAlive(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return Find(voice) != nullptr;
}

double AudioMixer::Position(int voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = Find(voice);
  return v && v->clip ? v->position / v->clip->frequency() : 0.0;
}

int AudioMixer::activeVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

float AudioMixer::masterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

void AudioMixer::SetMasterVolume(float v) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioMixer::SetPausedAll(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  pausedAll_ = paused;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  // Run adds voices onto the buffer and leaves it untouched while all is paused, so it has to
  // start silent.
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  std::lock_guard<std::mutex> lock(mutex_);
  Run(out, frames);
  // Several loud voices at once: round the peaks off instead of wrapping.
  for (int i = 0; i < frames * 2; ++i) {
    float x = out[i];
    if (x > 1 || x < -1) out[i] = std::tanh(x);
  }
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Run(nullptr, frames);
}

void AudioMixer::Run(float* out, int frames) {
  // Returns before delays, positions and removal, so everything resumes exactly where it was.
  if (pausedAll_) return;
  for (auto& v : voices_) {
    if (v.paused) continue;
    int f = 0;
    // A delay can end inside a block: 1000 frames with blocks of 512 skip the first block and
    // start the sound at frame 488 of the second.
    if (v.delayFrames > 0) {
      long long wait = std::min<long long>(v.delayFrames, frames);
      v.delayFrames -= wait;
      f = static_cast<int>(wait);
    }
    if (!v.clip || v.clip->samples() == 0) {
      v.position = -1;  // nothing to play: ends now
      continue;
    }
    // A sound being made on a worker: its voice waits for it, the device does not.
    if (out && v.clip->preparing()) continue;
    static const std::vector<float> none;
    // Advance never asks for data(), so time can pass without the samples being made.
    const std::vector<float>& s = out ? v.clip->data() : none;
    const double size = static_cast<double>(v.clip->samples());
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 steps by 1.0. A negative pitch
    // counts as 0 and holds the position.
    const double step = std::max(0.0f, v.params.pitch) * v.clip->frequency() / static_cast<double>(kSampleRate);
    const float gain = v.params.mute ? 0.0f : std::max(0.0f, v.params.volume) * master_;
    for (; f < frames; ++f) {
      if (v.position >= size) {
        if (!v.params.loop || step <= 0) break;
        // The overshoot is kept so the loop stays in time: 100.5 in a clip of 100 samples becomes
        // 0.5.
        v.position = std::fmod(v.position, size);
      }
      // A muted voice skips only the output; its position still moves, so it ends on time.
      if (out && gain > 0) {
        std::size_t i = static_cast<std::size_t>(v.position);
        double frac = v.position - static_cast<double>(i);
        float a = s[i];
        // Blends towards the next sample: position 2.25 between 0.4 and 0.8 gives 0.5. Past the
        // last sample a loop blends into its first, other voices into silence.
        float b = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
        float x = gain * static_cast<float>(a + (b - a) * frac);
        out[2 * f] += x;
        out[2 * f + 1] += x;
      }
      v.position += step;
    }
    // -1 marks an ended voice; erasing waits until after the loop, which would otherwise lose its
    // place in voices_.
    if (v.position >= size && !v.params.loop) v.position = -1;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.position < 0; }),
                voices_.end());
}

}  // namespace engine
