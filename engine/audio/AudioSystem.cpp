/*
 * Ties sources to the mixer and keeps the record of plays. Sources add and remove themselves, and
 * Note logs each play they report. At the end of a frame the sources' settings go to the mixer,
 * then time moves on if no device does that, and last the traced voices that have ended are
 * reported. The AudioRecord and AudioListener statics act on the current world's system.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {
// Hides float noise in the trace: 0.7f widened to double is about 0.69999999 and comes out as 0.7.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

AudioSystem::AudioSystem() : mixer_(std::make_shared<AudioMixer>()) {}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system; with the pointer cleared, their destructors leave it alone.
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

void AudioSystem::Note(const AudioSource* s, const std::string& clip, float volume, float pitch, bool loop, float delay,
                       bool oneShot, int voice) {
  AudioPlay p;
  p.clip = clip;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  p.delay = delay;
  p.oneShot = oneShot;
  p.time = Time::unscaledTime();
  p.frame = Time::frameCount();
  if (s && s->gameObject()) {
    p.sourceName = s->gameObject()->name;
    p.source = s->gameObject();
  }
  if (Trace::active()) {
    nlohmann::ordered_json fields = {{"clip", p.clip},  {"source", p.sourceName}, {"gain", Round3(volume)},
                                     {"pitch", Round3(pitch)}, {"loop", loop}, {"mute", s && s->mute}};
    nlohmann::ordered_json start = {{"action", "start"}};
    start.update(fields);
    if (delay > 0) start["delay"] = Round3(delay);
    Trace::Emit("sound", std::move(start));
    // The fields are kept so that the stop event repeats the values the sound started with, even
    // if the source has changed or gone since.
    sounding_.push_back({voice, std::move(fields)});
  }
  record.push_back(std::move(p));
}

void AudioSystem::OnEndOfFrame() {
  // Comes before Advance, so this frame's pitch and loop changes already count for the time it
  // adds.
  for (AudioSource* s : sources_)
    if (s->voice_) mixer_->SetParams(s->voice_, s->Params());
  if (!deviceAttached_) {
    // No device: move the voices on by this frame's real time.
    advanceCarry_ += static_cast<double>(Time::unscaledDeltaTime()) * AudioMixer::kSampleRate;
    // Only whole frames can be advanced, so the fraction is carried over: 1/144 s is about 306.25
    // frames, giving 306 now and 0.25 for later. Dropping it would make clips run slow.
    int frames = static_cast<int>(advanceCarry_);
    advanceCarry_ -= frames;
    mixer_->Advance(frames);
  }
  for (std::size_t i = 0; i < sounding_.size();) {
    if (mixer_->IsAlive(sounding_[i].voice)) {
      ++i;
      continue;
    }
    nlohmann::ordered_json stop = {{"action", "stop"}};
    stop.update(sounding_[i].fields);
    Trace::Emit("sound", std::move(stop));
    // i stays put, as the next entry moves into this place.
    sounding_.erase(sounding_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// This is the live list, not a copy: a later play may move its elements.
const std::vector<AudioPlay>& AudioRecord::plays() {
  static const std::vector<AudioPlay> none;
  World* w = World::current();
  return w ? w->GetSystem<AudioSystem>().record : none;
}

void AudioRecord::Clear() {
  if (World* w = World::current()) w->GetSystem<AudioSystem>().record.clear();
}

int AudioRecord::Count(const std::string& clip) {
  int n = 0;
  for (const auto& p : plays()) n += p.clip == clip;
  return n;
}

float AudioListener::volume() {
  World* w = World::current();
  return w ? w->GetSystem<AudioSystem>().mixer().masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
  if (World* w = World::current()) w->GetSystem<AudioSystem>().mixer().SetMasterVolume(v);
}

bool AudioListener::pause() {
  World* w = World::current();
  return w && w->GetSystem<AudioSystem>().paused;
}

void AudioListener::SetPause(bool paused) {
  if (World* w = World::current()) {
    auto& a = w->GetSystem<AudioSystem>();
    // Both are needed: the flag is what pause() reads, the mixer's own is what halts the voices.
    a.paused = paused;
    a.mixer().SetPausedAll(paused);
  }
}

}  // namespace engine
