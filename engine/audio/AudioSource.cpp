/*
 * Turns a component's play calls into mixer voices and notes each one with the AudioSystem. A
 * source has one main voice, voice_, and any number of one-shots, tied together by group_. system_
 * is found on first use, and until then stopping, pausing and seeking do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Starts at 1, so no source shares group 0, the mixer's default.
int NextGroup() {
  static int next = 0;
  return ++next;
}
}  // namespace

AudioSource::AudioSource() : group_(NextGroup()) {}

AudioSource::~AudioSource() {
  if (system_) {
    system_->mixer().Stop(voice_);
    system_->mixer().StopGroup(group_);
    system_->Remove(this);
  }
}

// Without a current world nothing is cached, and the next call tries again.
AudioSystem* AudioSource::System() {
  if (!system_)
    if (World* w = World::current()) system_ = &w->GetSystem<AudioSystem>();
  return system_;
}

VoiceParams AudioSource::Params() const { return VoiceParams{volume, pitch, loop, mute}; }

void AudioSource::Start(double delay) {
  AudioSystem* sys = System();
  if (!sys || !clip) return;
  // Playing again replaces the main voice, while one-shots of the same group carry on.
  sys->mixer().Stop(voice_);
  voice_ = sys->mixer().Start(clip, Params(), delay, group_);
  sys->Note(this, clip->name(), volume, pitch, loop, static_cast<float>(delay), false, voice_);
}

void AudioSource::Play() { Start(0); }

void AudioSource::PlayDelayed(float seconds) { Start(seconds > 0 ? seconds : 0); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  AudioSystem* sys = System();
  if (!sys || !c) return;
  // These values are fixed at the start: the end of frame updates only voice_, which a one-shot
  // never becomes.
  VoiceParams p{volume * volumeScale, pitch, false, mute};
  int voice = sys->mixer().Start(c, p, 0, group_);
  sys->Note(this, c->name(), p.volume, pitch, false, 0, true, voice);
}

void AudioSource::Stop() {
  if (!system_) return;
  system_->mixer().Stop(voice_);
  system_->mixer().StopGroup(group_);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (system_ && voice_) system_->mixer().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (system_ && voice_) system_->mixer().SetPaused(voice_, false);
}

// voice_ keeps its id after a clip ends by itself; the mixer no longer finds it and answers false.
bool AudioSource::isPlaying() const { return system_ && voice_ && system_->mixer().IsPlaying(voice_); }

float AudioSource::time() const {
  return system_ && voice_ ? static_cast<float>(system_->mixer().Position(voice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (system_ && voice_) system_->mixer().SetPosition(voice_, seconds);
}

void AudioSource::OnEnable() {
  if (AudioSystem* sys = System()) sys->Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_) system_->Remove(this);
}

}  // namespace engine
